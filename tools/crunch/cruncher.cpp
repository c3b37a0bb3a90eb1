#include "tools/crunch/cruncher.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/crunch.h"

namespace crunch {
namespace {

constexpr std::uint8_t kNextRow = 24;
constexpr std::uint8_t kSpaceRun = 25;
constexpr std::uint8_t kCharacterRun = 26;
constexpr int kLongestRun = 256;

// A stretch of equal cells in one row, written as `literals` single cells
// followed by `runs` runs that share the rest as evenly as they can.
struct Segment {
  int row = 0;
  int length = 0;
  std::uint8_t character = 0;
  std::uint8_t attribute = 0;
  int literals = 0;
  int runs = 0;
};

bool IsSpace(const Segment& s) { return s.character == ' '; }
bool CanBeLiteral(const Segment& s) { return s.character >= 32; }
int RunCost(const Segment& s) { return IsSpace(s) ? 2 : 3; }
int Cost(const Segment& s) { return s.literals + s.runs * RunCost(s); }

// The shortest way to write a segment; a tie goes to single cells.
void ChooseShortest(Segment& s) {
  if (CanBeLiteral(s) && s.length <= RunCost(s)) {
    s.literals = s.length;
    s.runs = 0;
  } else {
    s.literals = 0;
    s.runs = (s.length + kLongestRun - 1) / kLongestRun;
  }
}

// The written cells of each row must be a prefix: a stream has no way to
// skip cells except by ending the row.
int WrittenWidth(const page::Row& row, int y) {
  int width = 0;
  while (width < page::kColumns && row[static_cast<std::size_t>(width)].written) ++width;
  for (int x = width; x < page::kColumns; ++x) {
    if (row[static_cast<std::size_t>(x)].written) {
      throw CrunchError("row " + std::to_string(y + 1) + ": column " + std::to_string(x + 1) +
                        " is written after untouched column " + std::to_string(width + 1) +
                        "; a crunched row can only leave its end untouched");
    }
  }
  return width;
}

std::vector<Segment> Segments(const std::vector<page::Row>& rows) {
  if (rows.size() > kRows) {
    throw CrunchError("the page has " + std::to_string(rows.size()) + " rows; a screen has 25");
  }
  std::vector<Segment> segments;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const page::Row& row = rows[static_cast<std::size_t>(y)];
    const int width = WrittenWidth(row, y);
    for (int x = 0; x < width;) {
      const page::Cell& first = row[static_cast<std::size_t>(x)];
      Segment s{y, 0, first.character, first.attribute, 0, 0};
      while (x < width && row[static_cast<std::size_t>(x)].character == s.character &&
             row[static_cast<std::size_t>(x)].attribute == s.attribute) {
        ++s.length;
        ++x;
      }
      ChooseShortest(s);
      segments.push_back(s);
    }
  }
  return segments;
}

void AppendColour(std::vector<std::uint8_t>& out, std::uint8_t& current, std::uint8_t wanted) {
  if ((current & 0x0F) != (wanted & 0x0F)) out.push_back(wanted & 0x0F);
  if ((current & 0x70) != (wanted & 0x70)) out.push_back(static_cast<std::uint8_t>(16 + (wanted >> 4)));
  current = wanted;
}

void AppendSegment(std::vector<std::uint8_t>& out, const Segment& s) {
  out.insert(out.end(), static_cast<std::size_t>(s.literals), s.character);
  const int rest = s.length - s.literals;
  for (int r = 0; r < s.runs; ++r) {
    const int cells = rest / s.runs + (r < rest % s.runs ? 1 : 0);
    out.push_back(IsSpace(s) ? kSpaceRun : kCharacterRun);
    out.push_back(static_cast<std::uint8_t>(cells - 1));
    if (!IsSpace(s)) out.push_back(s.character);
  }
}

std::vector<std::uint8_t> Emit(const std::vector<Segment>& segments) {
  std::vector<std::uint8_t> out;
  // The stream opens by setting both halves of the colour, whatever the
  // decoder starts from.
  std::uint8_t current = segments.empty() ? std::uint8_t{0x07} : segments.front().attribute;
  out.push_back(current & 0x0F);
  out.push_back(static_cast<std::uint8_t>(16 + (current >> 4)));
  std::size_t next = 0;
  for (int y = 0; y < kRows; ++y) {
    for (; next < segments.size() && segments[next].row == y; ++next) {
      AppendColour(out, current, segments[next].attribute);
      AppendSegment(out, segments[next]);
    }
    out.push_back(kNextRow);
  }
  return out;
}

// Every (literals, runs) a segment can be written with, cheapest first.
std::vector<std::pair<int, int>> Choices(const Segment& s) {
  std::vector<std::pair<int, int>> choices;
  for (int literals = CanBeLiteral(s) ? s.length : 0; literals >= 0; --literals) {
    const int rest = s.length - literals;
    const int fewest = (rest + kLongestRun - 1) / kLongestRun;
    for (int runs = fewest; runs <= rest; ++runs) choices.emplace_back(literals, runs);
  }
  std::stable_sort(choices.begin(), choices.end(), [&s](auto a, auto b) {
    return a.first + a.second * RunCost(s) < b.first + b.second * RunCost(s);
  });
  return choices;
}

void Verify(const std::vector<std::uint8_t>& stream, const std::vector<page::Row>& rows) {
  if (!Draws(stream, rows, 0x00, 0x00) || !Draws(stream, rows, 0xB1, 0x5A)) {
    throw CrunchError("internal error: the stream does not draw the page");
  }
}

}  // namespace

std::vector<std::uint8_t> Crunch(const std::vector<page::Row>& rows) {
  auto stream = Emit(Segments(rows));
  Verify(stream, rows);
  return stream;
}

std::vector<std::uint8_t> CrunchToLength(const std::vector<page::Row>& rows, std::size_t length) {
  auto segments = Segments(rows);
  const std::size_t shortest = Emit(segments).size();
  if (length < shortest) {
    throw CrunchError("the page needs at least " + std::to_string(shortest) + " bytes; " +
                      std::to_string(length) + " is too short");
  }
  // Grow first by writing run cells out as single cells, the way a hand-made
  // stream looks, and only then by splitting runs, spaces before other
  // characters because a split space run costs less than a split run of a
  // character. Each segment grows as far as the rest allows; spaces close
  // each stage, because their choices cover every cost in their range and so
  // make up any remainder the others leave.
  std::vector<std::size_t> spaces, others;
  for (std::size_t i = 0; i < segments.size(); ++i) (IsSpace(segments[i]) ? spaces : others).push_back(i);
  std::size_t missing = length - shortest;
  const auto grow = [&](const std::vector<std::size_t>& which, bool split) {
    for (const std::size_t i : which) {
      Segment& s = segments[i];
      const int fewest = (s.length + kLongestRun - 1) / kLongestRun;
      const auto choices = Choices(s);
      for (auto it = choices.rbegin(); it != choices.rend() && missing != 0; ++it) {
        const int grown = it->first + it->second * RunCost(s) - Cost(s);
        if ((split || it->second <= fewest) && grown > 0 && static_cast<std::size_t>(grown) <= missing) {
          s.literals = it->first;
          s.runs = it->second;
          missing -= static_cast<std::size_t>(grown);
          break;
        }
      }
    }
  };
  grow(others, false);
  grow(spaces, false);
  grow(spaces, true);
  grow(others, true);
  grow(spaces, true);
  if (missing != 0) {
    std::size_t longest = length - missing;
    for (const Segment& s : segments) {
      const auto last = Choices(s).back();
      longest += static_cast<std::size_t>(last.first + last.second * RunCost(s) - Cost(s));
    }
    throw CrunchError("no stream of " + std::to_string(length) + " bytes draws the page; it takes " +
                      std::to_string(shortest) + " to at most " + std::to_string(longest) + " bytes");
  }
  auto stream = Emit(segments);
  Verify(stream, rows);
  return stream;
}

std::vector<std::uint8_t> RawPage(const std::vector<page::Row>& rows) {
  if (rows.size() != kRows) {
    throw CrunchError("a raw page has 25 rows, this one " + std::to_string(rows.size()));
  }
  std::vector<std::uint8_t> bytes;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < page::kColumns; ++x) {
      const page::Cell& cell = rows[y][x];
      if (!cell.written) {
        throw CrunchError("row " + std::to_string(y + 1) + ", column " + std::to_string(x + 1) +
                          ": a raw page writes every cell");
      }
      bytes.push_back(cell.character);
      bytes.push_back(cell.attribute);
    }
  }
  return bytes;
}

bool Draws(const std::vector<std::uint8_t>& stream, const std::vector<page::Row>& rows,
           std::uint8_t fill_character, std::uint8_t fill_attribute) {
  if (stream.size() > 0xFFFF) return false;
  std::array<std::uint8_t, 4000> screen;
  for (std::size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = fill_character;
    screen[i + 1] = fill_attribute;
  }
  Uncrunch(stream.data(), screen.data(), static_cast<std::uint16_t>(stream.size()));
  for (std::size_t y = 0; y < kRows; ++y) {
    for (std::size_t x = 0; x < page::kColumns; ++x) {
      const std::uint8_t* cell = &screen[(y * page::kColumns + x) * 2];
      page::Cell want{fill_character, fill_attribute, false};
      if (y < rows.size() && rows[y][x].written) want = rows[y][x];
      if (cell[0] != want.character || cell[1] != want.attribute) return false;
    }
  }
  return true;
}

}  // namespace crunch
