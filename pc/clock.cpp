#include "pc/clock.h"

#include <thread>

#include "pc/frontend.h"

namespace pc {

double RealClock::now_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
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
