#pragma once
// Reads a PNG back as 0xFFRRGGBB pixels, to compare pictures the program wrote.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::uint32_t> ReadPng(const std::string& path, int& w, int& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.push_back(0xFF000000u | static_cast<std::uint32_t>(rgb[i]) << 16 |
                  static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2]);
  return out;
}

}  // namespace testing_support
