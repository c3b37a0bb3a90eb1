#include "host/render/scale.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// How much of each source pixel along one axis falls in each target pixel.
struct Span {
  int first;
  std::vector<double> weights;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double a = i * step, b = (i + 1) * step;
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(std::floor(a));
    for (int p = span.first; p < from && p < b; ++p)
      span.weights.push_back((std::min<double>(p + 1, b) - std::max<double>(p, a)) / step);
  }
  return spans;
}

}  // namespace

std::vector<std::uint32_t> Scale(const std::uint32_t* pixels, int width, int height, int to_width,
                                 int to_height) {
  const std::vector<Span> xs = Spans(width, to_width), ys = Spans(height, to_height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(to_width) * static_cast<std::size_t>(to_height));
  for (int y = 0; y < to_height; ++y) {
    const Span& sy = ys[static_cast<std::size_t>(y)];
    for (int x = 0; x < to_width; ++x) {
      const Span& sx = xs[static_cast<std::size_t>(x)];
      double sum[3] = {0, 0, 0};
      for (std::size_t j = 0; j < sy.weights.size(); ++j) {
        const std::uint32_t* row =
            pixels + static_cast<std::ptrdiff_t>(sy.first + static_cast<int>(j)) * width;
        for (std::size_t i = 0; i < sx.weights.size(); ++i) {
          const double w = sx.weights[i] * sy.weights[j];
          const std::uint32_t p = row[sx.first + static_cast<int>(i)];
          sum[0] += w * (p >> 16 & 0xFF);
          sum[1] += w * (p >> 8 & 0xFF);
          sum[2] += w * (p & 0xFF);
        }
      }
      auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(to_width) + static_cast<std::size_t>(x)] =
          0xFF000000u | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
    }
  }
  return out;
}

}  // namespace host
