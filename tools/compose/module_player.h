// Plays module bytes the way the magazine does: libadplug's HSC player fed
// from memory, driving the Nuked OPL3 emulator at 18.2 ticks a second.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace compose {

inline constexpr int kSampleRate = 49716;
inline constexpr double kTickRate = 1193182.0 / 65536.0;

class ModulePlayer {
 public:
  // Throws ComposeError when libadplug refuses the module.
  explicit ModulePlayer(std::vector<std::uint8_t> module);
  ~ModulePlayer();
  ModulePlayer(const ModulePlayer&) = delete;
  ModulePlayer& operator=(const ModulePlayer&) = delete;

  // One timer tick of the player; false once the song has come round to its
  // start (the flag stays set while it plays on).
  bool Tick();
  unsigned OrderPosition() const;
  unsigned Pattern() const;
  unsigned Row() const;

  // Chip output for the given number of sample frames, stereo interleaved.
  void Generate(std::size_t frames, std::vector<std::int16_t>& out);

  // Runs the player with ticks at their place among the samples: the
  // frames of one tick, then the next tick. Returns false with the song end.
  bool TickAndGenerate(std::vector<std::int16_t>& out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace compose
