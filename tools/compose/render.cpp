#include "render.h"

#include "module_player.h"
#include "score.h"

namespace compose {

int TickBound(int orderEntries) { return orderEntries * kRows * 16 + 1; }

Rendering RenderSong(const std::vector<std::uint8_t>& module, int extraTicks, int maxTicks) {
  ModulePlayer player(module);
  Rendering r;
  for (int tick = 1; tick <= maxTicks; ++tick) {
    const bool playing = player.TickAndGenerate(r.stereo);
    if (r.ticksToLoop < 0) {
      if (player.Pattern() < kOrderJump) {
        r.patternsPlayed.insert(player.Pattern());
        r.positionsPlayed.insert(player.OrderPosition());
      }
      if (!playing) {
        r.ticksToLoop = tick;
        r.orderAfterLoop = player.OrderPosition();
        maxTicks = tick + extraTicks;
      }
    }
  }
  return r;
}

}  // namespace compose
