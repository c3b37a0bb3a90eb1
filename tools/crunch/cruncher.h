#pragma once
// Turns a page of at most 25 rows into a crunched screen stream: colour codes
// only where the colour changes, runs where they pay, a row code at the end
// of each of the 25 rows, and nothing the decoder would write past the page.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tools/page/page.h"

namespace crunch {

inline constexpr int kRows = 25;

class CrunchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The shortest stream that draws the page. Rows missing at the end are left
// untouched. Throws CrunchError for a page that no stream can draw: more than
// 25 rows, or a written cell after an untouched one in the same row.
std::vector<std::uint8_t> Crunch(const std::vector<page::Row>& rows);

// A stream of exactly `length` bytes that draws the same cells, grown from
// the shortest one by writing runs out as single cells and splitting runs.
// Throws CrunchError, naming the possible lengths, when there is none.
std::vector<std::uint8_t> CrunchToLength(const std::vector<page::Row>& rows, std::size_t length);

// The page as raw cells (character, attribute), 4000 bytes, for pictures
// that are copied rather than decoded. Every cell of the 25 rows must be
// written; otherwise CrunchError names the first one that is not.
std::vector<std::uint8_t> RawPage(const std::vector<page::Row>& rows);

// Decodes `stream` onto a page prefilled with `fill` (character, attribute)
// and checks it against `rows`: written cells as given, others untouched.
bool Draws(const std::vector<std::uint8_t>& stream, const std::vector<page::Row>& rows,
           std::uint8_t fill_character, std::uint8_t fill_attribute);

}  // namespace crunch
