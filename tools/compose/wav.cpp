#include "wav.h"

#include <fstream>

#include "error.h"

namespace compose {

namespace {

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::string& path, const std::vector<std::int16_t>& interleaved, int sampleRate,
              bool stereo) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw ComposeError(path + ": cannot write");
  const std::uint32_t channels = stereo ? 2 : 1;
  const std::uint32_t frames = static_cast<std::uint32_t>(interleaved.size() / 2);
  const std::uint32_t dataBytes = frames * channels * 2;
  out.write("RIFF", 4);
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  Put(out, static_cast<std::uint32_t>(sampleRate) * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (std::size_t i = 0; i < interleaved.size(); i += stereo ? 1 : 2)
    Put(out, static_cast<std::uint16_t>(interleaved[i]), 2);
  if (!out) throw ComposeError(path + ": write failed");
}

}  // namespace compose
