// The article reader's colour-code renderer on any text, one line after
// another, in a console window whose corners the first two bytes choose.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/machine.h"
#include "reader/coded_text.h"
#include "screen/console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Machine();
  if (size < 2) return 0;
  const int x1 = 1 + data[0] % 80, y1 = 1 + data[1] % 25;
  const int x2 = x1 + (data[0] >> 1) % (81 - x1), y2 = y1 + (data[1] >> 1) % (26 - y1);
  SetWindow(x1, y1, x2, y2);
  MoveTo(1, 1);
  TextAttribute = 0x07;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    WriteCodedLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return 0;
}
