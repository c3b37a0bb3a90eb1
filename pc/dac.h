#pragma once
// The VGA DAC: 256 colour registers of three 6-bit components, reached through a
// read index (3C7h), a write index (3C8h) and one data port (3C9h) that cycles
// red, green, blue and then moves on to the next entry.
#include <array>
#include <cstdint>

namespace pc {

struct Dac {
  std::array<std::array<std::uint8_t, 3>, 256> entries{};
  std::uint8_t read_index = 0;
  std::uint8_t write_index = 0;
  std::uint8_t read_component = 0;
  std::uint8_t write_component = 0;

  void set_read_index(std::uint8_t index);
  void set_write_index(std::uint8_t index);
  std::uint8_t read_data();
  void write_data(std::uint8_t value);

  // The 64 colours of the EGA palette the BIOS loads for colour text mode.
  void load_mode3_defaults();
};

}  // namespace pc
