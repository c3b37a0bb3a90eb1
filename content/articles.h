#pragma once
// The articles, built from content/articles/*.txt by tools/articles.
// Texts are code page 437 bytes; an empty line is an empty view. The credits
// (article 90) have no header, so their author, about and email are empty.
#include <cstdint>
#include <string_view>

struct ArticleText {
  std::int16_t number;
  std::string_view author, about, email;
  std::int16_t line_count;
  const std::string_view* lines;
};

extern const ArticleText Articles[9];
