#pragma once
// What the machine needs from whoever sits in front of it (window, terminal,
// test script): a chance to hand over input and show frames while the
// program waits, and a way to sleep that wakes on input.
#include <optional>

namespace pc {

class Clock;
class Machine;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Deliver input that is due by now into the keyboard buffer; present a frame if one is due.
  virtual void pump(Machine& machine) = 0;
  // When the front end next wants to be pumped (a frame, a script line).
  virtual double next_event_ms(const Machine& machine) const = 0;
  // Block until `t_ms` on `clock`, or earlier when input arrives.
  virtual void idle_until(double t_ms, const Clock& clock) = 0;
  // The program has ended, with its exit code or, when the run was ended from
  // outside, without one. The machine is still as the program left it, its
  // music playing; it powers off once this returns.
  virtual void program_ended(Machine&, std::optional<int> /*exit_code*/) {}
};

}  // namespace pc
