#pragma once
// Collects 16-bit stereo frames and writes them as a WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class WavRecorder {
 public:
  explicit WavRecorder(int rate) : rate_(rate) {}
  static void Sink(void* self, const std::int16_t* stereo, int frames);
  bool write(const std::string& path) const;
  std::size_t frames() const { return samples_.size() / 2; }

 private:
  int rate_;
  std::vector<std::int16_t> samples_;
};

}  // namespace host
