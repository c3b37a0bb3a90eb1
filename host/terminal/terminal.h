#pragma once
// The terminal front end: the 80 x 25 cells as UTF-8, in 24-bit colour or the
// nearest of the 256, 16 or 8 colours the terminal has, in the strings of its
// terminfo entry; only changed cells written, one write a frame; raw keyboard;
// the terminal restored on every way out and on Ctrl+Z, taken again after it,
// and the final DOS screen left behind.
#include "host/interactive.h"
#include "pc/machine.h"

namespace host {

int RunTerminal(pc::Machine& machine, void (*program)(), const InteractiveOptions& options);

}  // namespace host
