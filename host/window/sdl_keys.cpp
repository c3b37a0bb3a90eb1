#include "host/window/sdl_keys.h"

namespace host {

std::optional<pc::Key> KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: case SDLK_KP_8: return pc::Key{pc::scan::kUp, 0};
    case SDLK_DOWN: case SDLK_KP_2: return pc::Key{pc::scan::kDown, 0};
    case SDLK_LEFT: case SDLK_KP_4: return pc::Key{pc::scan::kLeft, 0};
    case SDLK_RIGHT: case SDLK_KP_6: return pc::Key{pc::scan::kRight, 0};
    case SDLK_HOME: case SDLK_KP_7: return pc::Key{pc::scan::kHome, 0};
    case SDLK_END: case SDLK_KP_1: return pc::Key{pc::scan::kEnd, 0};
    case SDLK_PAGEUP: case SDLK_KP_9: return pc::Key{pc::scan::kPgUp, 0};
    case SDLK_PAGEDOWN: case SDLK_KP_3: return pc::Key{pc::scan::kPgDn, 0};
    case SDLK_RETURN: case SDLK_KP_ENTER: return pc::Key{pc::scan::kEnter, 13};
    case SDLK_ESCAPE: return pc::Key{pc::scan::kEscape, 27};
    case SDLK_BACKSPACE: return pc::Key{pc::scan::kBackspace, 8};
    case SDLK_TAB: return pc::Key{pc::scan::kTab, 9};
    default: return std::nullopt;
  }
}

std::optional<pc::Key> KeyFromText(const char* utf8) {
  if (utf8[0] >= ' ' && utf8[0] < 127 && utf8[1] == 0) return pc::KeyForChar(utf8[0]);
  return std::nullopt;
}

}  // namespace host
