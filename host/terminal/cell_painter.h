#pragma once
// Turns display snapshots into the bytes a truecolour terminal needs to show
// them, writing only the cells that changed since the last call.
#include <array>
#include <cstdint>
#include <string>

#include "host/render/display.h"

namespace host {

class CellPainter {
 public:
  // Escape sequences that bring the terminal from the last picture to this one.
  std::string paint(const DisplaySnapshot& snapshot);
  // Forget what the terminal shows: the next paint redraws everything.
  void invalidate() { valid_ = false; }
  // The rows of the snapshot as lines for the main screen, trailing blank rows dropped.
  static std::string Final(const DisplaySnapshot& snapshot);

 private:
  struct Shown {
    std::uint8_t ch = 0;
    std::uint32_t fg = 0, bg = 0;
    bool operator==(const Shown&) const = default;
  };
  std::array<Shown, 2000> shown_{};
  bool valid_ = false;
};

}  // namespace host
