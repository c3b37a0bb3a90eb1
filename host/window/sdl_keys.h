#pragma once
// SDL key events as the keys of the BIOS buffer.
#include <SDL.h>

#include <optional>

#include "pc/keyboard.h"

namespace host {

// Keys that type no text: arrows, Home, End, PgUp, PgDn, Enter, Esc, Backspace, Tab.
std::optional<pc::Key> KeyFromSdl(SDL_Keycode key);
// A character typed as text, when it is printable ASCII.
std::optional<pc::Key> KeyFromText(const char* utf8);

}  // namespace host
