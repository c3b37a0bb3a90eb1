// The tall page builder on any source: an image of exactly the rows it
// claims, or a source error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/tall/tall_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const tall::TallImage image =
        tall::BuildTallImage(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (image.bytes.size() != static_cast<std::size_t>(image.rows) * tall::kColumns * 2) std::abort();
  } catch (const tall::SourceError&) {
  }
  return 0;
}
