// Text lines with pipe colour codes: |00..|15 set the foreground, |16..|23
// the background (black .. light grey), || is a pipe. The colour carries on
// until the next code, across calls of Render on the same object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tall {

struct Cell {
  std::uint8_t ch = 32;
  std::uint8_t attr = 0x07;
};

class CodedText {
 public:
  explicit CodedText(std::uint8_t foreground) : attr_(foreground) {}

  // One cell per visible character; throws SourceError naming `name`:`line`.
  std::vector<Cell> Render(std::string_view text, const std::string& name, int line);

  // A space in the current colour, for joining the lines of a paragraph.
  Cell Space() const { return Cell{32, attr_}; }

 private:
  std::uint8_t attr_;
};

}  // namespace tall
