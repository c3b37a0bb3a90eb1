#pragma once
// Walks a crunched stream code by code (operands are not codes), so tests can
// count row codes and spot codes a clean stream never uses.
#include <cstddef>
#include <cstdint>
#include <vector>

struct StreamShape {
  int row_codes = 0;       // code 24
  int unused_codes = 0;    // codes 27 to 31
  int colour_codes = 0;    // codes 0 to 23
  bool cut_short = false;  // a run's operands run past the end
};

inline StreamShape ShapeOf(const std::uint8_t* stream, std::size_t length) {
  StreamShape shape;
  for (std::size_t at = 0; at < length;) {
    const std::uint8_t code = stream[at++];
    if (code < 24) ++shape.colour_codes;
    if (code == 24) ++shape.row_codes;
    if (code >= 27 && code <= 31) ++shape.unused_codes;
    const std::size_t operands = code == 25 ? 1 : code == 26 ? 2 : 0;
    if (length - at < operands) shape.cut_short = true;
    at += operands;
  }
  return shape;
}

inline bool OpensWithColours(const std::uint8_t* stream, std::size_t length) {
  return length >= 2 && stream[0] < 16 && stream[1] >= 16 && stream[1] < 24;
}
