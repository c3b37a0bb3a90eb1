#pragma once
// Code page 437 as the screen shows it: every one of the 256 codes is a glyph,
// the control range included (the graphic mapping). Code 0 shows a blank, so
// sources that must type it use U+2400 (␀); U+0020 stays the space, 20h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

char32_t Cp437ToUnicode(std::uint8_t code);
// The code whose glyph is `c`, if any; U+2400 is code 0.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);
// UTF-8 of one code, and of a whole string of codes.
std::string Cp437ToUtf8(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view codes);

}  // namespace host
