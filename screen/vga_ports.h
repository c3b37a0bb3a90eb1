#pragma once
// VGA ports more than one screen effect talks to.
#include <cstdint>

namespace vga {

inline constexpr std::uint16_t kInputStatus = 0x3DA;
// Bit of the input status that is set while the beam returns to the top.
inline constexpr std::uint8_t kVerticalRetrace = 0x08;

}  // namespace vga
