#include "pc/dac.h"

namespace pc {

void Dac::set_read_index(std::uint8_t index) {
  read_index = index;
  read_component = 0;
}

void Dac::set_write_index(std::uint8_t index) {
  write_index = index;
  write_component = 0;
}

std::uint8_t Dac::read_data() {
  const std::uint8_t value = entries[read_index][read_component];
  if (++read_component == 3) {
    read_component = 0;
    ++read_index;
  }
  return value;
}

void Dac::write_data(std::uint8_t value) {
  entries[write_index][write_component] = value & 0x3F;
  if (++write_component == 3) {
    write_component = 0;
    ++write_index;
  }
}

void Dac::load_mode3_defaults() {
  // Entry n is the EGA colour rgbRGB: primary bits give 2/3 intensity, the
  // secondary bits 1/3.
  for (int n = 0; n < 64; ++n) {
    const int r = ((n >> 2) & 1) * 42 + ((n >> 5) & 1) * 21;
    const int g = ((n >> 1) & 1) * 42 + ((n >> 4) & 1) * 21;
    const int b = (n & 1) * 42 + ((n >> 3) & 1) * 21;
    entries[static_cast<std::size_t>(n)] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                            static_cast<std::uint8_t>(b)};
  }
  for (std::size_t n = 64; n < 256; ++n) entries[n] = {0, 0, 0};
  read_index = write_index = 0;
  read_component = write_component = 0;
}

}  // namespace pc
