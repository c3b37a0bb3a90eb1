#pragma once
// Resizing a picture by area: each new pixel is the average of the part of
// the picture it covers. Enlarging by a whole factor repeats pixels exactly,
// any other factor blends only where pixels meet, so text stays sharp.
#include <cstdint>
#include <vector>

namespace host {

// `pixels` (0xFFRRGGBB) is `width` x `height`; returns `to_width` x `to_height`.
std::vector<std::uint32_t> Scale(const std::uint32_t* pixels, int width, int height, int to_width,
                                 int to_height);

}  // namespace host
