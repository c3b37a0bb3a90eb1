#include "host/terminal/cell_painter.h"

#include <cstdio>

#include "host/render/cp437.h"

namespace host {
namespace {

void Colour(std::string& out, const char* which, std::uint32_t rgb) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\x1b[%s;2;%u;%u;%um", which, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  out += buf;
}

struct CellColours {
  std::uint32_t fg, bg;
};

CellColours ColoursOf(const DisplaySnapshot& s, std::uint8_t attr, bool honour_blink) {
  const bool blink = s.blink_enabled && (attr & 0x80);
  const std::uint32_t bg = s.colour(s.blink_enabled ? (attr >> 4) & 7 : attr >> 4);
  const std::uint32_t fg = (honour_blink && blink && !s.blink_phase_on) ? bg : s.colour(attr & 0x0F);
  return {fg, bg};
}

}  // namespace

std::string CellPainter::paint(const DisplaySnapshot& s) {
  std::string out;
  int at_x = -1, at_y = -1;
  std::uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF;
  // The terminal has whole rows only: a preset row scan past half a row shows the next.
  const int first_row = s.preset_row_scan >= 8 ? 1 : 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) {
      const auto [cfg, cbg] = ColoursOf(s, s.attr(x, y + first_row), true);
      const Shown cell{s.ch(x, y + first_row), cfg, cbg};
      Shown& old = shown_[static_cast<std::size_t>(y * 80 + x)];
      if (valid_ && old == cell) continue;
      old = cell;
      if (at_y != y || at_x != x) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", y + 1, x + 1);
        out += buf;
      }
      if (cell.fg != fg) Colour(out, "38", fg = cell.fg);
      if (cell.bg != bg) Colour(out, "48", bg = cell.bg);
      out += Cp437ToUtf8(cell.ch);
      at_x = x + 1;
      at_y = y;
      // The last column: the terminal's cursor stays put, so place it again.
      if (at_x == 80) at_x = -1;
    }
  }
  valid_ = true;
  if (s.cursor_cell >= 0 && s.cursor_cell < 2000) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "\x1b[%d;%dH\x1b[?25h", s.cursor_cell / 80 + 1, s.cursor_cell % 80 + 1);
    out += buf;
  } else {
    out += "\x1b[?25l";
  }
  return out;
}

std::string CellPainter::Final(const DisplaySnapshot& s) {
  int last = 24;
  auto blank = [&](int y) {
    for (int x = 0; x < 80; ++x) {
      const std::uint8_t c = s.ch(x, y);
      if ((c != ' ' && c != 0 && c != 0xFF) || ((s.attr(x, y) >> 4) & 7) != 0) return false;
    }
    return true;
  };
  while (last >= 0 && blank(last)) --last;
  std::string out;
  for (int y = 0; y <= last; ++y) {
    std::uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF;
    for (int x = 0; x < 80; ++x) {
      const auto [cfg, cbg] = ColoursOf(s, s.attr(x, y), false);
      if (cfg != fg) Colour(out, "38", fg = cfg);
      if (cbg != bg) Colour(out, "48", bg = cbg);
      out += Cp437ToUtf8(s.ch(x, y));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace host
