#pragma once
// Code page 437 as the screen shows it: every one of the 256 codes is a glyph,
// the control range included (the graphic mapping). Code 0 shows a blank, so
// sources that must type it use U+2400 (␀); U+0020 stays the space, 20h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

char32_t Cp437ToUnicode(std::uint8_t code);
// The code whose glyph is `c`, if any; U+2400 is code 0.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);
// The code point whose UTF-8 starts at text[pos], which must lie inside text;
// moves pos past it. Nothing, and pos left where it was, when the bytes there
// are not well-formed UTF-8: a stray or cut sequence, an overlong form, a
// surrogate, or a value beyond U+10FFFF.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos);

// UTF-8 of one code, and of a whole string of codes.
std::string Cp437ToUtf8(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view codes);

}  // namespace host
