#pragma once
// The window front end: the VGA picture at 4:3, sharp scaling, Alt+Enter for
// fullscreen, the keyboard into the BIOS buffer, sound through SDL2.
#include "host/interactive.h"
#include "pc/machine.h"

namespace host {

bool DisplayAvailable();
// Runs `program` in a window; returns its exit code (0 when the window was closed).
int RunWindow(pc::Machine& machine, void (*program)(), const InteractiveOptions& options);

}  // namespace host
