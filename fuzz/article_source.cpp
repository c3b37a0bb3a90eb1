// The article source parser on any text: what it accepts fits the reader's record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/articles/article_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const ArticleSource article =
        ParseArticleSource(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (article.lines.size() > kMaxLines) std::abort();
    for (const std::string& line : article.lines)
      if (line.size() > kMaxLineLength) std::abort();
    for (const std::string* field : {&article.author, &article.about, &article.email})
      if (field->size() > kMaxHeaderLength) std::abort();
  } catch (const ArticleSourceError&) {
  }
  return 0;
}
