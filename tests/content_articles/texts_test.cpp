// The menu tables and the texts of the intro and the outro, as the menus and
// the flow lay them out: every label's length is part of its layout.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/texts.h"

namespace {

struct Table {
  const char* name;
  std::span<const std::string_view> items;
  std::vector<std::string_view> expected;
};

TEST(MenuTexts, EveryTableHoldsItsLabelsWithEverySpace) {
  const std::vector<Table> tables = {
      {"MainMenuLabels", MainMenuLabels,
       {" Articles ", "  Muzaks  ", "   Font   ", "  Credit  ", "   Quit   "}},
      {"ArticlesMenuItems", ArticlesMenuItems,
       {"Introduction to Issue #10      ", "Read The Almighty Articles      ",
        "The Wicked Interview Part       ", "Back to the Main Menu >>>       "}},
      {"ArticleListItems", ArticleListItems,
       {"The Remote Access Scene        ", "Learn about Network & Coding   ",
        "Info about X-Board the new BBS ", "Check out the Artpack Reviews  ",
        "December Telnet Boards List   ", "Kwote Colly with some Kwotes  ",
        "The Ripper Corner - Who Rips? ", "Scene News and Other Stuff    ",
        "The Truth behind Ascii Art?   ", "Punts? What are Punts???      "}},
      {"ReviewItems", ReviewItems,
       {"November Ansipack Reviews #1  ", "November/Dec Ansipacks Rev #2 ",
        "November Asciipack Reviews    ", "Back to the Articles Menu >>> "}},
      {"NewsItems", NewsItems,
       {"Scenenews of November 1998    ", "Rebelart - Rest.In.Peace.     ",
        "BBS Software News and Info    ", "Back to the Articles Menu >>> "}},
      {"SongItems", SongItems, {" 1869Intro  ", " Tindrel  ", " Emptynes  ", " Summerfun  ", " Fight  "}},
      {"FontItems", FontItems, {" Medieval  ", " Standard  ", " Antique  ", " Breeze  ", " Backwards  "}},
      {"FontFiles", FontFiles, {"xx002.qel", "xx003.qel", "xx004.qel", "xx001.qel", "xx005.qel"}},
  };
  for (const Table& table : tables) {
    ASSERT_EQ(table.items.size(), table.expected.size()) << table.name;
    for (std::size_t k = 0; k < table.items.size(); ++k) {
      EXPECT_EQ(table.items[k], table.expected[k]) << table.name << " item " << k + 1;
    }
  }
}

// The lengths on their own, so that a space lost from both the table and the
// expectation above still shows.
TEST(MenuTexts, LabelLengthsMatchTheLayout) {
  const std::vector<std::pair<std::span<const std::string_view>, std::vector<std::size_t>>> lengths = {
      {MainMenuLabels, {10, 10, 10, 10, 10}},
      {ArticlesMenuItems, {31, 32, 32, 32}},
      {ArticleListItems, {31, 31, 31, 31, 30, 30, 30, 30, 30, 30}},
      {ReviewItems, {30, 30, 30, 30}},
      {NewsItems, {30, 30, 30, 30}},
      {InterviewItems, {32, 32, 32, 32}},
      {SongItems, {12, 10, 11, 12, 8}},
      {FontItems, {11, 11, 10, 9, 12}},
  };
  for (const auto& [items, expected] : lengths) {
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].size(), expected[k]) << items[k];
  }
  EXPECT_EQ(std::vector<int>(std::begin(MainMenuColumns), std::end(MainMenuColumns)),
            (std::vector<int>{11, 24, 37, 50, 63}));
}

TEST(MenuTexts, InterviewLabelsNameTheIntervieweeAndEndInTheBackItem) {
  for (int k = 0; k < 3; ++k) {
    const std::string_view label = InterviewItems[k];
    EXPECT_NE(label.find(" - "), std::string_view::npos) << label;
    EXPECT_NE(label.front(), ' ') << label;
    EXPECT_EQ(label.back(), ' ') << label;
  }
  EXPECT_EQ(InterviewItems[3], "Back to the Main Menu >>>       ");
}

// The interview pages are written from the same labels; the menu must not
// drift from them.
TEST(MenuTexts, InterviewLabelsAgreeWithTheInterviewPages) {
  std::ifstream in(DRAVLEK_SOURCE_DIR "/content/tall/src/interview_labels.txt");
  if (!in) GTEST_SKIP() << "content/tall/src/interview_labels.txt is not there";
  std::string line;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(std::getline(in, line)) << "label " << k + 1;
    EXPECT_EQ(InterviewItems[k], line);
  }
}

TEST(FlowTexts, TheIntroSaysWhatTheFakeStartUpSays) {
  EXPECT_EQ(ExtenderBanner, "PMODE/W DOS Extender v1.32");
  EXPECT_FALSE(ExtenderSecondLine.empty());
  EXPECT_LT(ExtenderSecondLine.size(), 80u) << "one row of the screen";
  EXPECT_EQ(VesaComplaint, "vesa 2.0 bios-interface not available. run univbe.");
  EXPECT_EQ(MockingLine, "HAHA! FOOLED YOU..... NOW SHIT DOWN AND ENJOY DRAVLEK #1O");
  EXPECT_TRUE(MockingLine.ends_with("1O")) << "the digit one and the capital letter O";
  EXPECT_EQ(PushButtonText, "push the button");
  EXPECT_EQ(PauseText, "pause");
}

TEST(FlowTexts, TheSignatureFillsTheTopRowButOneInFieldsSplitBySquares) {
  const std::string_view s = SignatureLine;
  ASSERT_EQ(s.size(), 79u);
  EXPECT_TRUE(s.starts_with(" kV! issue #10")) << s;
  int squares = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\xFE') continue;
    ++squares;
    ASSERT_TRUE(i > 0 && i + 1 < s.size()) << "a square at the edge";
    EXPECT_EQ(s[i - 1], ' ') << "before the square at " << i;
    EXPECT_EQ(s[i + 1], ' ') << "after the square at " << i;
  }
  EXPECT_GE(squares, 3) << "issue, credits and rights notice";
  for (const char c : s) EXPECT_TRUE(c == '\xFE' || (c >= 0x20 && c < 0x7F)) << int(c);
}

}  // namespace
