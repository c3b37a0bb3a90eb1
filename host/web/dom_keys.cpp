#include "host/web/dom_keys.h"

#include <array>
#include <utility>

namespace host {

std::optional<pc::Key> KeyFromDom(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, pc::Key>, 12> kNamed = {{
      {"ArrowUp", {pc::scan::kUp, 0}},
      {"ArrowDown", {pc::scan::kDown, 0}},
      {"ArrowLeft", {pc::scan::kLeft, 0}},
      {"ArrowRight", {pc::scan::kRight, 0}},
      {"Home", {pc::scan::kHome, 0}},
      {"End", {pc::scan::kEnd, 0}},
      {"PageUp", {pc::scan::kPgUp, 0}},
      {"PageDown", {pc::scan::kPgDn, 0}},
      {"Enter", {pc::scan::kEnter, 13}},
      {"Escape", {pc::scan::kEscape, 27}},
      {"Backspace", {pc::scan::kBackspace, 8}},
      {"Tab", {pc::scan::kTab, 9}},
  }};
  for (const auto& [name, k] : kNamed)
    if (key == name) return k;
  if (key.size() == 1 && key[0] >= ' ' && key[0] < 127) return pc::KeyForChar(key[0]);
  return std::nullopt;
}

}  // namespace host
