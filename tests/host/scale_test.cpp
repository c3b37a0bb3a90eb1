// Resizing by area, as the 4:3 screenshot and the icons use it.
#include "host/render/scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t K = 0xFF000000, W = 0xFFFFFFFF, G = 0xFF808080, D = 0xFF555555;

TEST(Scale, RepeatsByWholeFactorsAndBlendsOnlyWherePixelsMeet) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> from;
    int width, height, to_width, to_height;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"twice as wide and tall", {W, K}, 2, 1, 4, 2, {W, W, K, K, W, W, K, K}},
      {"half as wide: each pair averaged", {W, K, K, K}, 4, 1, 2, 1, {G, K}},
      {"three to four: a third of a neighbour", {W, K, W}, 3, 1, 4, 1, {W, D, D, W}},
      {"the same size is the same picture", {W, K, K, W}, 2, 2, 2, 2, {W, K, K, W}},
      {"a column to a taller column", {W, K}, 1, 2, 1, 3, {W, G, K}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::Scale(c.from.data(), c.width, c.height, c.to_width, c.to_height), c.expected) << c.name;
}

}  // namespace
