#include "host/headless/wav.h"

#include <cstdio>

namespace host {

void WavRecorder::Sink(void* self, const std::int16_t* stereo, int frames) {
  auto& samples = static_cast<WavRecorder*>(self)->samples_;
  samples.insert(samples.end(), stereo, stereo + 2 * frames);
}

bool WavRecorder::write(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const auto data_bytes = static_cast<std::uint32_t>(samples_.size() * 2);
  auto u32 = [&](std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, file);
  };
  auto u16 = [&](std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, file);
  };
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(static_cast<std::uint32_t>(rate_));
  u32(static_cast<std::uint32_t>(rate_) * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(data_bytes);
  for (const std::int16_t s : samples_) u16(static_cast<std::uint16_t>(s));
  return std::fclose(file) == 0;
}

}  // namespace host
