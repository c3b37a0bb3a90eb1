// 16-bit PCM WAV output of the rendered song.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace compose {

// `interleaved` holds stereo frames; mono keeps the left channel.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& interleaved, int sampleRate,
              bool stereo);

}  // namespace compose
