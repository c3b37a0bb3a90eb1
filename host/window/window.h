#pragma once
// The window front end: the VGA picture at 4:3, sharp scaling, the keyboard
// into the BIOS buffer, sound through SDL2; and the window's own keys:
// Alt+Enter fullscreen, Ctrl+F5 screenshot, F8 mute, Alt+Pause pause.
#include "host/interactive.h"
#include "pc/machine.h"

namespace host {

bool DisplayAvailable();
// Runs `program` in a window; returns its exit code (0 when the window was closed).
int RunWindow(pc::Machine& machine, void (*program)(), const InteractiveOptions& options);

}  // namespace host
