// The one UTF-8 decoder the authoring tools share: what it takes, what it
// refuses, and that a refusal leaves the position for the error message.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "host/render/cp437.h"

namespace {

TEST(NextCodePoint, DecodesOneSequenceAndMovesPastIt) {
  struct Case {
    std::string_view text;
    char32_t code_point;
    std::size_t length;
  };
  const Case cases[] = {
      {"A\xC3\xA9", U'A', 1},
      {"\xC3\xA9x", U'é', 2},
      {"\xE2\x96\x91", U'░', 3},
      {"\xF0\x9F\x8E\xB5", U'\U0001F3B5', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(host::NextCodePoint(c.text, pos), std::optional<char32_t>(c.code_point)) << c.text;
    EXPECT_EQ(pos, c.length) << c.text;
  }
  std::size_t pos = 1;
  EXPECT_EQ(host::NextCodePoint("A\xC3\xA9", pos), std::optional<char32_t>(U'é'));
  EXPECT_EQ(pos, 3u);
}

TEST(NextCodePoint, RefusesWhatIsNotWellFormed) {
  const std::string_view bad[] = {
      "\x80",              // continuation without a lead
      "\xC3",              // cut short
      "\xE2\x96",          // cut short
      "\xC3x",             // broken by an ASCII byte
      "\xC1\x81",          // overlong A
      "\xE0\x81\x81",      // overlong A
      "\xF0\x80\x81\x81",  // overlong A
      "\xED\xA0\x80",      // surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",  // no such lead
      "\xFF",
  };
  for (const std::string_view text : bad) {
    std::size_t pos = 0;
    EXPECT_FALSE(host::NextCodePoint(text, pos).has_value()) << testing::PrintToString(text);
    EXPECT_EQ(pos, 0u);
  }
}

TEST(Cp437, CodeZeroIsTypedAsTheNullGlyphButShownBlank) {
  EXPECT_EQ(host::UnicodeToCp437(U'\u2400'), std::optional<std::uint8_t>(0));
  EXPECT_EQ(host::UnicodeToCp437(U' '), std::optional<std::uint8_t>(0x20));
  EXPECT_EQ(host::Cp437ToUnicode(0), U' ');
}

}  // namespace
