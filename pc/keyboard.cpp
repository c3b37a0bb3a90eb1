#include "pc/keyboard.h"

#include <cctype>
#include <cstring>

namespace pc {

bool Keyboard::push(Key key) {
  if (count_ == kCapacity) return false;
  keys_[static_cast<std::size_t>((head_ + count_) % kCapacity)] = key;
  ++count_;
  return true;
}

std::optional<Key> Keyboard::pop() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[static_cast<std::size_t>(head_)];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

Key KeyForChar(char c) {
  // US layout rows; the shifted symbol shares the scan code of its key.
  static const char* const kRows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const char* const kShifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static const std::uint8_t kFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  const auto ch = static_cast<std::uint8_t>(c);
  if (c == ' ') return {scan::kSpace, ch};
  for (int row = 0; row < 4; ++row) {
    for (const char* table : {kRows[row], kShifted[row]}) {
      if (const char* at = std::strchr(table, c); at && c != 0)
        return {static_cast<std::uint8_t>(kFirstScan[row] + (at - table)), ch};
    }
  }
  return {0, ch};
}

}  // namespace pc
