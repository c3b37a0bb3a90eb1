#pragma once
// Plane 2 of the VGA in text mode: eight character generator blocks of 256
// glyphs, 32 bytes reserved per glyph, and the sequencer's character map
// select register that picks the blocks for attribute bit 3 clear and set.
#include <array>
#include <cstdint>

namespace pc {

struct CharGenerator {
  static constexpr int kBlocks = 8;
  static constexpr int kGlyphStride = 32;
  std::array<std::uint8_t, kBlocks * 256 * kGlyphStride> planes{};
  std::uint8_t map_select = 0;

  const std::uint8_t* glyph(int block, int code) const {
    return &planes[static_cast<std::size_t>((block * 256 + code) * kGlyphStride)];
  }
  // Installs `count` glyphs of `height` bytes each, from `first` on.
  void load(int block, int first, int count, int height, const std::uint8_t* table);
  // Block used by cells whose attribute bit 3 is clear (bright = false) or set.
  int block_for(bool bright) const {
    return bright ? ((map_select >> 2) & 3) | ((map_select >> 3) & 4)
                  : (map_select & 3) | ((map_select >> 2) & 4);
  }
};

}  // namespace pc
