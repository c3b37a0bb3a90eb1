#pragma once
// The sound card's output through SDL2 audio, with a short buffer. While it
// plays, the timer tick is counted in audio samples, so the music keeps time
// whatever the foreground does. Without a device the machine keeps its
// clock-driven tick and the magazine runs on in silence, after one notice on
// standard error: make it before the front end takes the screen.
#include <SDL.h>

#include <atomic>
#include <optional>
#include <string>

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
  // Holds the sound (and with it the music's clock) while the program is stopped.
  void pause(bool paused);
  // Muted, the music plays on unheard and keeps its place.
  void set_muted(bool muted) { muted_ = muted; }
  // Why there is no sound although sound was asked for; empty otherwise.
  const std::string& problem() const { return problem_; }

 private:
  void fail();
  static void Callback(void* self, Uint8* stream, int bytes);
  void fill(std::int16_t* stereo, int frames);

  pc::Machine& machine_;
  SDL_AudioDeviceID device_ = 0;
  int volume_;
  std::string problem_;
  std::atomic<bool> muted_ = false;
  std::optional<SampleTicks> ticks_;
};

}  // namespace host
