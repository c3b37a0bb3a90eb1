#include "pc/clock.h"

#include <thread>

#include "pc/frontend.h"

namespace pc {

double RealClock::elapsed_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

double RealClock::now_ms() const { return held_ ? held_at_ms_.load() : elapsed_ms() - lost_ms_; }

void RealClock::hold(bool held) {
  if (held == held_) return;
  if (held) {
    held_at_ms_ = now_ms();
    held_ = true;
  } else {
    lost_ms_ = elapsed_ms() - held_at_ms_;
    held_ = false;
  }
}

void RealClock::sleep_until(double t_ms, Frontend* frontend) {
  if (frontend) {
    frontend->idle_until(t_ms, *this);
    return;
  }
  const double left = t_ms - now_ms();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
}

}  // namespace pc
