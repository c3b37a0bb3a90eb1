#pragma once
// Code page 437 as glyphs: every one of the 256 codes has its own Unicode
// character, so text-mode art can be typed, read and diffed as UTF-8.
#include <cstdint>
#include <optional>
#include <string>

namespace page {

// The glyph a text-mode screen shows for a code. Code 0 shows a blank but gets
// U+2400 so that the mapping can be inverted; U+0020 is code 20h.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code whose glyph is c, if code page 437 has one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

// The glyph of a code as UTF-8 bytes.
std::string Cp437ToUtf8(std::uint8_t code);

}  // namespace page
