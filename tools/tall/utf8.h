// One UTF-8 sequence at a time, for sources typed in an ordinary editor.
#pragma once

#include <optional>
#include <string_view>

namespace tall {

// Decodes the sequence at `pos` and moves past it; nullopt if it is malformed.
inline std::optional<char32_t> NextCodepoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t extra = 0;
  char32_t cp = lead;
  if (lead >= 0x80) {
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07u;
    } else {
      return std::nullopt;
    }
  }
  if (pos + extra >= text.size() && extra > 0) return std::nullopt;
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  pos += extra + 1;
  return cp;
}

}  // namespace tall
