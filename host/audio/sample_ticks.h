#pragma once
// The FM chip's sound at the output rate with the timer tick counted in its
// samples: every 1193182/65536 s of sound generated, the tick fires. Whoever
// feeds a speaker this way keeps the music in time with what is heard,
// whatever the foreground does.
#include <cstdint>

#include "pc/machine.h"

namespace host {

class SampleTicks {
 public:
  SampleTicks(pc::Machine& machine, int rate);
  // Stereo frames of the chip's sound, firing the ticks that fall within them.
  void generate(std::int16_t* stereo, int frames);

 private:
  pc::Machine& machine_;
  double samples_per_tick_;
  double until_tick_;
};

}  // namespace host
