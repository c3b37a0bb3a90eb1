#pragma once
// The terminal front end: the 80 x 25 cells as UTF-8 with 24-bit colour from
// the DAC, only changed cells written, one write a frame; raw keyboard; the
// terminal restored on every way out, and the final DOS screen left behind.
#include "host/interactive.h"
#include "pc/machine.h"

namespace host {

int RunTerminal(pc::Machine& machine, void (*program)(), const InteractiveOptions& options);

}  // namespace host
