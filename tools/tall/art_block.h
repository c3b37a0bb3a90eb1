// An art block of a tall page: lines in the page source format of tools/page.
#pragma once

#include <string>
#include <vector>

#include "tools/page/page.h"

namespace tall {

// `text` is the block's source and `firstLine` the line of the file it starts
// on, so that errors name the line of the tall source; `room` is the number of
// rows the page has left for it. Throws SourceError.
std::vector<page::Row> ParseArtBlock(const std::string& text, int firstLine, const std::string& name,
                                     std::size_t room);

}  // namespace tall
