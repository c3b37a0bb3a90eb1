#include "host/render/renderer.h"

namespace host {

void Render(const DisplaySnapshot& s, std::uint32_t* pixels) {
  std::uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | s.colour(i);

  for (int line = 0; line < kScreenHeight; ++line) {
    const int total = s.preset_row_scan + line;
    const int row = total / 16;
    const int scan = total % 16;
    std::uint32_t* out = pixels + line * kScreenWidth;
    for (int col = 0; col < 80; ++col) {
      const std::uint8_t ch = s.ch(col, row);
      const std::uint8_t attr = s.attr(col, row);
      const bool blink = s.blink_enabled && (attr & 0x80);
      const std::uint32_t bg = colours[s.blink_enabled ? (attr >> 4) & 7 : attr >> 4];
      const std::uint32_t fg = (blink && !s.blink_phase_on) ? bg : colours[attr & 0x0F];
      std::uint8_t bits = s.glyphs[static_cast<std::size_t>(((attr & 0x08) ? 256 : 0) * 16 + ch * 16 + scan)];
      const int cell = row * 80 + col;
      if (cell == s.cursor_cell && s.cursor_start <= scan && scan <= s.cursor_end) bits = 0xFF;
      const bool ninth = (ch >= 0xC0 && ch <= 0xDF) ? (bits & 1) : (cell == s.cursor_cell && bits == 0xFF);
      for (int x = 0; x < 8; ++x) *out++ = (bits & (0x80 >> x)) ? fg : bg;
      *out++ = ninth ? fg : bg;
    }
  }
}

std::vector<std::uint32_t> Render(const pc::Machine& machine, double time_ms) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  Render(Capture(machine, time_ms), pixels.data());
  return pixels;
}

}  // namespace host
