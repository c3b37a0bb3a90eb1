#pragma once
// What only the magazine knows about its own state, for dumps: the song
// playing and the attribute its text is written in.
#include "host/headless/dump.h"
#include "pc/machine.h"

host::ProgramProbe MagazineProbe(const pc::Machine& machine);
