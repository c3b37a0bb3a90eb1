#pragma once
// The machine's sense of time. Every wait of the program goes here: the real
// clock sleeps (handing the front end its chance to listen and draw), the
// virtual clock just moves on, so a test runs minutes of program in a blink.
#include <atomic>
#include <chrono>

namespace pc {

class Frontend;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now_ms() const = 0;
  // Lets time pass until `t_ms`; a real clock may return early when input arrives.
  virtual void sleep_until(double t_ms, Frontend* frontend) = 0;
  virtual bool is_virtual() const = 0;
};

class VirtualClock final : public Clock {
 public:
  double now_ms() const override { return now_; }
  void sleep_until(double t_ms, Frontend*) override {
    if (t_ms > now_) now_ = t_ms;
  }
  bool is_virtual() const override { return true; }

 private:
  double now_ = 0;
};

class RealClock final : public Clock {
 public:
  double now_ms() const override;
  void sleep_until(double t_ms, Frontend* frontend) override;
  bool is_virtual() const override { return false; }
  // A held clock stands still: the machine is paused. Released, it goes on
  // from where it stood, so no wait of the program is cut short.
  void hold(bool held);

 private:
  double elapsed_ms() const;

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  // Read by the audio thread too.
  std::atomic<bool> held_ = false;
  std::atomic<double> held_at_ms_ = 0;
  std::atomic<double> lost_ms_ = 0;  // real time spent held
};

}  // namespace pc
