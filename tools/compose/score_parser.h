// Reads the text score (syntax in README.md). Every refusal is a
// ComposeError carrying file:line.
#pragma once

#include <string>

#include "score.h"

namespace compose {

Score ParseScore(const std::string& text, const std::string& fileName);
Score ReadScoreFile(const std::string& path);

}  // namespace compose
