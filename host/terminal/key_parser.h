#pragma once
// Bytes from a terminal in raw mode, turned into the keys of the BIOS buffer.
// Knows the escape sequences of arrows, Home, End, PgUp and PgDn as xterm,
// rxvt, tmux/screen and the Linux console send them; an Escape that no other
// byte follows soon is the Escape key.
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace host {

class KeyParser {
 public:
  void feed(std::string_view bytes, std::vector<pc::Key>& out);
  // Nothing more came: what is pending (a lone Escape) is taken as typed.
  void timeout(std::vector<pc::Key>& out);
  bool pending() const { return !buffer_.empty(); }

 private:
  void parse(std::vector<pc::Key>& out, bool final);
  std::string buffer_;
};

}  // namespace host
