// The crunched-screen decoder on any stream: it must stay inside the stream
// and inside the 4000 bytes of its page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "screen/crunch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(size, 0xFFFF));
  const auto page = std::make_unique<std::uint8_t[]>(4000);
  Uncrunch(data, page.get(), length);
  return 0;
}
