#pragma once
// The sound card's output through SDL2 audio, with a short buffer. While it
// plays, the timer tick is counted in audio samples, so the music keeps time
// whatever the foreground does. Without a device the machine keeps its
// clock-driven tick and the magazine runs on in silence.
#include <SDL.h>

#include <optional>

#include "host/audio/sample_ticks.h"
#include "pc/machine.h"

namespace host {

class AudioOut {
 public:
  AudioOut(pc::Machine& machine, bool enabled, int volume_percent);
  ~AudioOut();
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  bool playing() const { return device_ != 0; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void fill(std::int16_t* stereo, int frames);

  pc::Machine& machine_;
  SDL_AudioDeviceID device_ = 0;
  int volume_;
  std::optional<SampleTicks> ticks_;
};

}  // namespace host
