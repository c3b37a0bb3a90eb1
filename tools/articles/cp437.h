#pragma once
// Code page 437 as Unicode: the article sources are written in UTF-8 with one
// character for each glyph the reader shows, including the glyphs of the
// control codes (a smiley for 2, a down triangle for 31).
#include <cstdint>
#include <optional>

// The code page 437 byte whose glyph is this character; nothing when the
// character has no glyph on the text screen (byte 0 has none either).
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t code_point);

// The character of a code page 437 byte's glyph.
char32_t Cp437ToCodePoint(std::uint8_t byte);
