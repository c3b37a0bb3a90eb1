// The terminal key parser on bytes that arrive in chunks, some followed by a
// pause. Each chunk is a control byte and then its bytes: the low six bits
// of the control byte give the length, bit 7 asks for a timeout after it.
// After a timeout nothing may be left pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/terminal/key_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::KeyParser parser;
  std::vector<pc::Key> keys;
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t control = data[at++];
    const std::size_t length = std::min<std::size_t>(control & 0x3F, size - at);
    parser.feed(std::string_view(reinterpret_cast<const char*>(data + at), length), keys);
    at += length;
    if (control & 0x80) {
      parser.timeout(keys);
      if (parser.pending()) std::abort();
    }
  }
  parser.timeout(keys);
  if (parser.pending()) std::abort();
  return 0;
}
