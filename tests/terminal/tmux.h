#pragma once
// A tmux server of the test's own with one pane: a command started in it once
// its raw output is being recorded (pipe-pane), what the pane shows, keys
// typed into it, and waits for states with generous timeouts.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace terminal_test {

// `s` as one word for sh.
std::string Quote(std::string_view s);
// Runs `command` with sh; its standard output, and its exit status in `status`.
std::string Run(const std::string& command, int* status = nullptr);
// Checks `ready` every 20 ms until it holds or `seconds` pass.
bool WaitUntil(const std::function<bool()>& ready, double seconds = 30);

class Tmux {
 public:
  static bool Available();
  Tmux();
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Runs `command` with sh in a pane of `width` x `height`; when it ends,
  // the pane shows "[exit N]" and stays.
  void start(const std::string& command, int width = 100, int height = 30);
  // An interactive shell in the pane, e.g. "dash -i".
  void start_shell(const std::string& shell, int width = 100, int height = 30);

  std::string screen() const;
  std::string format(const std::string& format) const;  // a tmux format of the pane, e.g. #{alternate_on}
  std::string output() const;                           // the bytes written to the pane so far
  void keys(const std::string& args) const;             // send-keys with these (sh-quoted) arguments
  bool wait_for_screen(std::string_view text, double seconds = 30) const;
  bool wait_for_output(std::string_view text, double seconds = 30) const;
  // The exit status the command ended with (after "[exit N]"), or -1.
  int wait_for_exit(double seconds = 30) const;

 private:
  void launch(const std::string& pane_command, int width, int height);
  std::string tmux_;
  std::filesystem::path dir_;
};

}  // namespace terminal_test
