#pragma once
// The FM chip's sound handed to the page's audio graph a little ahead of what
// is heard, with the timer tick counted in its samples. The page decides when
// sound goes out at all: not before the first key, click or tap, nor while
// muted; then the clock counts the tick.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/audio/sample_ticks.h"
#include "pc/machine.h"

namespace host {

class PageSound {
 public:
  PageSound();
  // Tops up what the page has queued; fires the ticks that fall within it.
  void feed(pc::Machine& machine);
  // When the next block is due, or never while no sound goes out.
  double due_ms() const { return due_ms_; }

 private:
  std::vector<std::int16_t> block_;
  int rate_ = 0;
  std::optional<SampleTicks> ticks_;
  double due_ms_ = pc::kForever;
};

// The program is over, and so is its sound.
void EndPageSound();

}  // namespace host
