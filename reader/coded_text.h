#pragma once
// Article lines with pipe and backtick colour codes, written at the console cursor.
#include <string_view>

void WriteCodedText(std::string_view line);
void WriteCodedLine(std::string_view line);
