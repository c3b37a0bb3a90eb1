// Every refusal of the composer names the place in the score that caused it.
#pragma once

#include <stdexcept>
#include <string>

namespace compose {

class ComposeError : public std::runtime_error {
 public:
  ComposeError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
  explicit ComposeError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace compose
