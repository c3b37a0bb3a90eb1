#pragma once
// Browser key events as the keys of the BIOS buffer.
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace host {

// A KeyboardEvent's `key`: the named keys the window also takes (arrows,
// Home, End, PageUp, PageDown, Enter, Escape, Backspace, Tab) and single
// printable ASCII characters, Space among them.
std::optional<pc::Key> KeyFromDom(std::string_view key);

}  // namespace host
