#include "tools/tall/coded_text.h"

#include <cstdio>

#include "host/render/cp437.h"
#include "tools/tall/tall_source.h"

namespace tall {

std::vector<Cell> CodedText::Render(std::string_view text, const std::string& name, int line) {
  const auto fail = [&](std::size_t column, const std::string& message) {
    throw SourceError(name + ":" + std::to_string(line) + ":" + std::to_string(column + 1) + ": " + message);
  };
  std::vector<Cell> cells;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '|') {
      if (pos + 1 < text.size() && text[pos + 1] == '|') {
        cells.push_back(Cell{'|', attr_});
        pos += 2;
        continue;
      }
      const bool digits = pos + 2 < text.size() && text[pos + 1] >= '0' && text[pos + 1] <= '9' &&
                          text[pos + 2] >= '0' && text[pos + 2] <= '9';
      const int code = digits ? (text[pos + 1] - '0') * 10 + (text[pos + 2] - '0') : -1;
      if (code < 0 || code > 23) fail(pos, "colour code must be |00 to |23 (|| for a pipe)");
      attr_ = code < 16 ? static_cast<std::uint8_t>((attr_ & 0x70) | code)
                        : static_cast<std::uint8_t>((attr_ & 0x0F) | ((code - 16) << 4));
      pos += 3;
      continue;
    }
    const std::size_t start = pos;
    const auto cp = host::NextCodePoint(text, pos);
    if (!cp) fail(start, "malformed UTF-8");
    if (*cp < 32 || *cp == 127) fail(start, "control character in text");
    const auto byte = host::UnicodeToCp437(*cp);
    if (!byte) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(*cp));
      fail(start, std::string("character ") + hex + " is not in code page 437");
    }
    cells.push_back(Cell{*byte, attr_});
  }
  return cells;
}

}  // namespace tall
