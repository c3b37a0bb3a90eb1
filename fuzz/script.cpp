// The headless key script parser on any text: a list of lines or a line
// number with what is wrong, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto lines = host::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!lines && error.rfind("line ", 0) != 0) std::abort();
  return 0;
}
