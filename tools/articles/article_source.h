#pragma once
// The source form of one article: a small header, then the lines verbatim,
// written in UTF-8 (see content/articles/README.md). Parsing turns it into
// code page 437 bytes, exactly as the reader will show them.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct ArticleSource {
  bool has_header = false;  // the credits have none
  std::string author, about, email;
  std::vector<std::string> lines;
};

// A source that cannot become article data. what() reads "FILE:LINE: problem".
class ArticleSourceError : public std::runtime_error {
 public:
  ArticleSourceError(std::string_view file, int line, const std::string& problem);
};

// Parses the text of one source file; `file` only names it in errors.
ArticleSource ParseArticleSource(std::string_view text, std::string_view file);

// The capacities of the reader's record: anything longer would be cut.
inline constexpr std::size_t kMaxHeaderLength = 50;
inline constexpr std::size_t kMaxLineLength = 120;
inline constexpr std::size_t kMaxLines = 300;
