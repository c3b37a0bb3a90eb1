#pragma once
// The VGA's colours on a terminal with fewer of them. Each colour of the
// picture goes to the nearest colour the terminal has, nearness measured in
// OKLab, where equal distances look about equally different; so fades and
// the negative flash still step through darker or lighter choices.
#include <cstdint>
#include <unordered_map>

#include "host/terminal/detect.h"

namespace host {

// The xterm palette index (16-231: the 6x6x6 cube, 232-255: the greys) nearest to 0xRRGGBB.
std::uint8_t Nearest256(std::uint32_t rgb);
// The ANSI colour (0-7, or 0-15 with the bright ones) nearest to 0xRRGGBB,
// taking each ANSI colour to look as the VGA's standard colour of that name.
std::uint8_t NearestAnsi(std::uint32_t rgb, int count);
// 0xRRGGBB of ANSI colour 0-15 as the VGA shows it. The VGA numbers blue 1 and
// red 4, ANSI the other way round (and so for cyan and brown).
std::uint32_t AnsiAsVga(int ansi);

// 0xRRGGBB to what the terminal's colour strings take, for one depth: the
// colour itself in 24-bit, an xterm index in 256, an ANSI colour in 16 and 8.
// With 8 a foreground may be 8-15 (bright, drawn bold, as the Linux console
// does); a background is 0-7. Remembers each answer.
class ColourMap {
 public:
  explicit ColourMap(ColourDepth depth) : depth_(depth) {}
  std::uint32_t foreground(std::uint32_t rgb) { return map(rgb, false); }
  std::uint32_t background(std::uint32_t rgb) { return map(rgb, true); }

 private:
  std::uint32_t map(std::uint32_t rgb, bool background);
  ColourDepth depth_;
  std::unordered_map<std::uint32_t, std::uint8_t> known_;
};

}  // namespace host
