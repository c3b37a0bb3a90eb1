#pragma once
// The attribute controller: the 16 palette registers that map an attribute
// colour to a DAC entry, the colour plane enable mask (register 12h) and the
// blink-or-bright-background choice of the mode control register.
#include <array>
#include <cstdint>

namespace pc {

struct AttributeController {
  std::array<std::uint8_t, 16> palette{};
  std::uint8_t color_plane_enable = 0x0F;
  bool blink_enabled = true;

  void write(std::uint8_t reg, std::uint8_t value) {
    if (reg < 16) palette[reg] = value & 0x3F;
    else if (reg == 0x12) color_plane_enable = value & 0x0F;
    else if (reg == 0x10) blink_enabled = (value & 0x08) != 0;
  }

  void load_mode3_defaults() {
    palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
               0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    color_plane_enable = 0x0F;
    blink_enabled = true;
  }
};

}  // namespace pc
