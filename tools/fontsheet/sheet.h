#pragma once
// Contact sheets of a font: what the reader would see on the virtual PC's
// screen with that font loaded.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fontsheet {

// Two screens of 720 x 400 stacked (0xFFRRGGBB): all 256 glyphs in a 16 x 16
// grid, then a page of text and box art. `title` heads the first screen.
std::vector<std::uint32_t> RenderSheet(const std::array<std::uint8_t, 4096>& font, const std::string& title);

inline constexpr int kSheetWidth = 720;
inline constexpr int kSheetHeight = 800;

}  // namespace fontsheet
