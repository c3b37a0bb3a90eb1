#include "pc/char_generator.h"

#include <algorithm>

namespace pc {

void CharGenerator::load(int block, int first, int count, int height, const std::uint8_t* table) {
  block &= kBlocks - 1;
  height = std::clamp(height, 0, kGlyphStride);
  for (int i = 0; i < count && first + i < 256; ++i) {
    std::uint8_t* dst = &planes[static_cast<std::size_t>((block * 256 + first + i) * kGlyphStride)];
    std::fill(dst, dst + kGlyphStride, 0);
    std::copy(table + i * height, table + (i + 1) * height, dst);
  }
}

}  // namespace pc
