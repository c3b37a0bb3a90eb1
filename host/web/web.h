#pragma once
// The browser front end: the VGA picture in the page's canvas, keys from the
// page's key events, sound through Web Audio with the tick counted in its
// samples, and every wait handed back to the browser until it is over.
#include "host/headless/dump.h"
#include "pc/machine.h"

namespace host {

// Runs `program` in the page. Returns its exit code; the machine stays
// readable through the page's dump afterwards.
int RunWeb(pc::Machine& machine, void (*program)(), const ProgramProbe& probe);

}  // namespace host
