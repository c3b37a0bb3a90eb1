// Raw terminal bytes to keys, as the common terminals send them.
#include "host/terminal/key_parser.h"

#include <gtest/gtest.h>

namespace {

using host::KeyParser;

std::vector<pc::Key> Parse(std::string_view bytes, bool then_timeout = true) {
  KeyParser parser;
  std::vector<pc::Key> keys;
  parser.feed(bytes, keys);
  if (then_timeout) parser.timeout(keys);
  return keys;
}

std::string Describe(const std::vector<pc::Key>& keys) {
  std::string out;
  for (const pc::Key& k : keys) out += std::to_string(k.scan) + "/" + std::to_string(k.ch) + " ";
  return out;
}

TEST(KeyParser, SequencesOfTheCommonTerminals) {
  struct Case {
    std::string_view bytes;
    std::string_view keys;  // scan/char of each key
  } const cases[] = {
      {"\x1b[A", "72/0 "},          {"\x1b[B", "80/0 "},         {"\x1b[C", "77/0 "},     {"\x1b[D", "75/0 "},
      {"\x1bOA", "72/0 "},          {"\x1bOD", "75/0 "},         {"\x1b[H", "71/0 "},     {"\x1b[F", "79/0 "},
      {"\x1bOH", "71/0 "},          {"\x1bOF", "79/0 "},         {"\x1b[1~", "71/0 "},    {"\x1b[4~", "79/0 "},
      {"\x1b[7~", "71/0 "},         {"\x1b[8~", "79/0 "},        {"\x1b[5~", "73/0 "},    {"\x1b[6~", "81/0 "},
      {"\x1b[1;5A", "72/0 "},       {"\x1b[5;2~", "73/0 "},      {"\x1b[2~", ""},         {"\x1b[[A", ""},
      {"\x1bOP", ""},               {"\r", "28/13 "},            {"\n", "28/13 "},        {"\x7f", "14/8 "},
      {"\x1b", "1/27 "},            {"H", "35/72 "},             {"q\x1b[A", "16/113 72/0 "},
      {"\xc3\xa9x", "45/120 "},     {"\x1bx", "1/27 45/120 "},   {"\x1b[", "1/27 26/91 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Parse(c.bytes)), c.keys) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyParser, ALoneEscapeWaitsForTheTimeoutAndSplitSequencesJoin) {
  KeyParser parser;
  std::vector<pc::Key> keys;
  parser.feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(parser.pending());
  parser.feed("[", keys);
  parser.feed("B", keys);
  EXPECT_EQ(Describe(keys), "80/0 ");
  EXPECT_FALSE(parser.pending());
}

}  // namespace
