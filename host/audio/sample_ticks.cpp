#include "host/audio/sample_ticks.h"

#include <algorithm>
#include <cmath>

namespace host {

SampleTicks::SampleTicks(pc::Machine& machine, int rate)
    : machine_(machine), samples_per_tick_(rate * pc::kTickMs / 1000.0), until_tick_(samples_per_tick_) {}

void SampleTicks::generate(std::int16_t* stereo, int frames) {
  int done = 0;
  while (done < frames) {
    const int chunk = std::min(frames - done, static_cast<int>(std::ceil(until_tick_)));
    machine_.fm.generate(stereo + 2 * done, chunk);
    done += chunk;
    until_tick_ -= chunk;
    if (until_tick_ <= 0) {
      machine_.fire_tick();
      until_tick_ += samples_per_tick_;
    }
  }
}

}  // namespace host
