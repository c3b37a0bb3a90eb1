#pragma once
// What the person at the keyboard chose for a window or terminal run.
namespace host {

struct InteractiveOptions {
  bool sound = true;
  int volume = 100;  // percent
};

}  // namespace host
