#pragma once
// The BIOS timer tick, interrupt 1Ch, 1193182 / 65536 times a second. The
// vector is a plain function and its context: nothing by default (the BIOS's
// own handler returns at once).
namespace pc {

inline constexpr double kTickMs = 65536.0 * 1000.0 / 1193182.0;  // 54.925 ms, 18.2065 Hz

struct TickVector {
  void (*handler)(void* context) = nullptr;
  void* context = nullptr;
  bool operator==(const TickVector&) const = default;
};

}  // namespace pc
