#include "host/terminal/terminfo.h"

#include <unistd.h>

#include <cstdio>

// Last: it defines macros named like ordinary words (lines, columns).
#include <term.h>

namespace host {
namespace {

// Padding ($<5>) was for real serial terminals; nothing today needs it, and
// written as it stands it would show.
std::string WithoutPadding(const char* s) {
  std::string out;
  for (; *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = s + 2;
      while (*end && *end != '>') ++end;
      if (*end) {
        s = end;
        continue;
      }
    }
    out += *s;
  }
  return out;
}

std::optional<std::string> Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return std::nullopt;
  return WithoutPadding(s);
}

std::string Param(const std::string& format, int a, int b = 0) {
  const char* s = tiparm(format.c_str(), a, b);
  return s ? WithoutPadding(s) : std::string();
}

std::string AnsiColour(int base, int index) {
  char buf[24];
  if (index < 8)
    std::snprintf(buf, sizeof buf, "\x1b[%dm", base + index);
  else if (index < 16)
    std::snprintf(buf, sizeof buf, "\x1b[%dm", base + 60 + index - 8);
  else
    std::snprintf(buf, sizeof buf, "\x1b[%d;5;%dm", base + 8, index);
  return buf;
}

}  // namespace

std::optional<TerminalCodes> TerminalCodes::Load(const char* term, std::string& error) {
  const std::string needed =
      ": run it in a terminal that can place the cursor (such as TERM=xterm-256color), or with a display for "
      "the window";
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set" + needed;
    return std::nullopt;
  }
  const std::string unusable =
      "TERM=" + std::string(term) + " is unknown to terminfo or cannot place the cursor";
  // A generic entry such as dumb fails here already.
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != 0) {
    error = unusable + needed;
    return std::nullopt;
  }
  TerminalCodes codes;
  const auto cup = Capability("cup");
  const bool usable = cup && tigetflag("hc") <= 0;
  if (usable) {
    codes.colours.colors = tigetnum("colors");
    codes.colours.rgb = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || Capability("RGB").has_value();
    codes.colours.tc = tigetflag("Tc") > 0;
    const std::string off = Capability("sgr0").value_or("\x1b[m");
    codes.attributes_off = off;
    codes.hide_cursor = Capability("civis").value_or("");
    codes.show_cursor = Capability("cnorm").value_or("");
    codes.clear = off + Capability("clear").value_or("\x1b[H\x1b[2J");
    codes.enter = Capability("smcup").value_or("") + codes.hide_cursor + codes.clear;
    codes.leave = off + codes.show_cursor + Capability("rmcup").value_or("");
    codes.bold = Capability("bold").value_or("");
    codes.blink = Capability("blink").value_or("");
    const auto setaf = Capability("setaf"), setab = Capability("setab");
    // Past the colours the entry states (--colors asked for more), its strings may mean something else.
    for (int i = 0; i < 256; ++i) {
      const bool own = i < codes.colours.colors;
      codes.foreground[static_cast<std::size_t>(i)] = setaf && own ? Param(*setaf, i) : AnsiColour(30, i);
      codes.background[static_cast<std::size_t>(i)] = setab && own ? Param(*setab, i) : AnsiColour(40, i);
    }
    for (int cell = 0; cell < 80 * 25; ++cell)
      codes.move[static_cast<std::size_t>(cell)] = Param(*cup, cell / 80, cell % 80);
  }
  del_curterm(set_curterm(nullptr));
  if (!usable) {
    error = unusable + needed;
    return std::nullopt;
  }
  return codes;
}

}  // namespace host
