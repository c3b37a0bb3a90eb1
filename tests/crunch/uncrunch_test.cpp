// The decoder against hand-made streams: its code table, the worked example,
// and streams that lie about their length or overrun the page.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screen/crunch.h"

namespace {

constexpr std::size_t kGuard = 4096;
constexpr std::uint8_t kGuardByte = 0xEE;

// A page between two guard zones, prefilled with a pattern no stream writes.
struct Page {
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(kGuard + 4000 + kGuard, kGuardByte);
  Page() {
    for (std::size_t cell = 0; cell < 2000; ++cell) {
      page()[cell * 2] = 0xB0;
      page()[cell * 2 + 1] = 0x5A;
    }
  }
  std::uint8_t* page() { return memory.data() + kGuard; }
  bool GuardsIntact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
      if (memory[i] != kGuardByte || memory[kGuard + 4000 + i] != kGuardByte) return false;
    }
    return true;
  }
};

struct Written {
  std::uint8_t character, attribute;
};

// Decodes `stream` (only its first `length` bytes) and checks that exactly the
// cells in `expected` changed, to those values.
void ExpectCells(const std::vector<std::uint8_t>& stream, std::size_t length,
                 const std::map<std::size_t, Written>& expected, const std::string& what) {
  Page page;
  Uncrunch(stream.data(), page.page(), static_cast<std::uint16_t>(length));
  EXPECT_TRUE(page.GuardsIntact()) << what;
  for (std::size_t cell = 0; cell < 2000; ++cell) {
    const auto it = expected.find(cell);
    const Written want = it == expected.end() ? Written{0xB0, 0x5A} : it->second;
    ASSERT_EQ(page.page()[cell * 2], want.character) << what << ", cell " << cell;
    ASSERT_EQ(page.page()[cell * 2 + 1], want.attribute) << what << ", cell " << cell;
  }
}

std::map<std::size_t, Written> Fill(std::size_t from, std::size_t count, Written w) {
  std::map<std::size_t, Written> cells;
  for (std::size_t c = from; c < from + count; ++c) cells[c] = w;
  return cells;
}

TEST(Uncrunch, WorkedExample) {
  const std::vector<std::uint8_t> stream = {0x0F, 0x11, 0x48, 0x69, 0x19, 0x02, 0x18,
                                            0x1A, 0x03, 0xC4, 0x1B, 0x14, 0x41};
  auto cells = Fill(2, 3, {0x20, 0x1F});
  cells[0] = {0x48, 0x1F};
  cells[1] = {0x69, 0x1F};
  for (auto [c, w] : Fill(80, 4, {0xC4, 0x1F})) cells[c] = w;
  cells[84] = {0x41, 0xCF};
  ExpectCells(stream, stream.size(), cells, "worked example");
}

TEST(Uncrunch, CodeTable) {
  const struct {
    std::string what;
    std::vector<std::uint8_t> stream;
    std::map<std::size_t, Written> cells;
  } cases[] = {
      {"characters before any colour are black on black", {'A', 'B'}, {{0, {'A', 0}}, {1, {'B', 0}}}},
      {"foreground keeps background, background keeps foreground",
       {0x0C, 0x13, 'A', 0x02, 'B', 0x10, 'C'},
       {{0, {'A', 0x3C}}, {1, {'B', 0x32}}, {2, {'C', 0x02}}}},
      {"two row codes leave a whole row", {'A', 24, 24, 'B'}, {{0, {'A', 0}}, {160, {'B', 0}}}},
      {"a short row leaves its end", {'A', 'B', 24, 'C'}, {{0, {'A', 0}}, {1, {'B', 0}}, {80, {'C', 0}}}},
      {"a run of n = 0 writes one cell", {0x07, 25, 0, 'x'}, {{0, {' ', 7}}, {1, {'x', 7}}}},
      {"a run of n = 255 writes 256 cells across rows", {26, 255, 0x01}, Fill(0, 256, {0x01, 0})},
      {"a row code counts from the row base, not the position",
       {25, 99, 24, 'B'},
       [] {
         auto c = Fill(0, 100, {' ', 0});
         c[80] = {'B', 0};
         return c;
       }()},
      {"blink given twice is off again", {0x0F, 27, 27, 'A'}, {{0, {'A', 0x0F}}}},
      {"colour codes keep the blink bit", {27, 0x0F, 0x14, 'A'}, {{0, {'A', 0xCF}}}},
      {"codes 28 to 31 take one byte and do nothing", {0x0F, 28, 29, 30, 31, 'A'}, {{0, {'A', 0x0F}}}},
      {"a run's character may be a code", {26, 1, 24, 26, 0, 25}, {{0, {24, 0}}, {1, {24, 0}}, {2, {25, 0}}}},
  };
  for (const auto& c : cases) ExpectCells(c.stream, c.stream.size(), c.cells, c.what);
  ExpectCells({'A'}, 0, {}, "length 0 writes nothing");
}

TEST(Uncrunch, ReadsNothingPastTheLength) {
  // Every stream is followed by bytes that would show if they were read.
  const struct {
    std::string what;
    std::vector<std::uint8_t> stream;
    std::size_t length;
    std::map<std::size_t, Written> cells;
  } cases[] = {
      {"a run cut before its count", {'A', 25, 5, 'Z'}, 2, {{0, {'A', 0}}}},
      {"a character run cut before its character", {'A', 26, 5, 'Z'}, 3, {{0, {'A', 0}}}},
      {"a character run cut before its count", {'A', 26, 5, 'Z'}, 2, {{0, {'A', 0}}}},
      {"a run whose last operand is the last byte",
       {'A', 26, 2, 'Z', 'Q'},
       4,
       [] {
         auto c = Fill(1, 3, {'Z', 0});
         c[0] = {'A', 0};
         return c;
       }()},
      {"a plain end", {'A', 'B', 'C'}, 2, {{0, {'A', 0}}, {1, {'B', 0}}}},
  };
  for (const auto& c : cases) ExpectCells(c.stream, c.length, c.cells, c.what);
}

TEST(Uncrunch, ClipsWritesAtTheEndOfThePage) {
  // Runs that overrun the page: ten runs of 256 cells from the first cell.
  std::vector<std::uint8_t> runs = {0x0E};
  for (int i = 0; i < 10; ++i) runs.insert(runs.end(), {26, 255, 0xDB});
  runs.push_back('X');
  ExpectCells(runs, runs.size(), Fill(0, 2000, {0xDB, 0x0E}), "runs past the page");

  // Row codes far past the page, then characters and runs.
  std::vector<std::uint8_t> rows(60, 24);
  rows.insert(rows.end(), {'A', 25, 255, 26, 255, 'B'});
  ExpectCells(rows, rows.size(), {}, "rows past the page");

  // The last cell is written; the one after it is not.
  std::vector<std::uint8_t> last(24, 24);
  last.insert(last.end(), {25, 78, 'L', 'M', 25, 9});
  auto cells = Fill(1920, 79, {' ', 0});
  cells[1999] = {'L', 0};
  ExpectCells(last, last.size(), cells, "the last cell");
}

}  // namespace
