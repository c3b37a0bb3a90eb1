// One pass of a song through its order list, as sound.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace compose {

struct Rendering {
  std::vector<std::int16_t> stereo;  // interleaved frames
  int ticksToLoop = -1;              // tick on which the song came round; -1 if it never did
  unsigned orderAfterLoop = 0;       // order position right after coming round
  std::set<unsigned> patternsPlayed;
  std::set<unsigned> positionsPlayed;
};

// Plays until the song comes round to its start, then `extraTicks` more so
// the seam can be heard; gives up after `maxTicks`.
Rendering RenderSong(const std::vector<std::uint8_t>& module, int extraTicks, int maxTicks);

// Ticks a song may take for one pass: every row of every order position at
// the slowest speed.
int TickBound(int orderEntries);

}  // namespace compose
