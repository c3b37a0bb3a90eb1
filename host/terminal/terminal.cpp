#include "host/terminal/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/audio/audio_out.h"
#include "host/render/display.h"
#include "host/terminal/cell_painter.h"
#include "host/terminal/key_parser.h"
#include "pc/vga_timing.h"

namespace host {
namespace {

constexpr double kLoneEscapeMs = 25;  // an Escape with nothing after it for this long is the key
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[0m\x1b[2J";
constexpr char kLeave[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

// What the signal handlers need to hand the terminal back: kept in plain
// statics because a handler may use nothing else.
termios g_saved{};
volatile std::sig_atomic_t g_raw = 0;
volatile std::sig_atomic_t g_resized = 1;

void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}
void WriteAll(const std::string& s) { WriteAll(s.data(), s.size()); }

void Restore() {
  if (!g_raw) return;
  g_raw = 0;
  WriteAll(kLeave, sizeof kLeave - 1);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
}

void OnFatalSignal(int sig) {
  Restore();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnResize(int) { g_resized = 1; }

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

class TerminalFrontend final : public pc::Frontend {
 public:
  bool open() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    if (::tcgetattr(STDIN_FILENO, &g_saved) != 0) return false;
    termios raw = g_saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INPCK | ISTRIP | BRKINT);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);  // Ctrl+C still interrupts
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    for (const int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
    std::signal(SIGWINCH, OnResize);
    std::atexit(Restore);
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    g_raw = 1;
    WriteAll(kEnter, sizeof kEnter - 1);
    return true;
  }

  void close() {
    Restore();
    for (const int sig : kFatalSignals) std::signal(sig, SIG_DFL);
    std::signal(SIGWINCH, SIG_DFL);
  }

  void pump(pc::Machine& m) override {
    const double now = m.now_ms();
    read_keys(m, now);
    if (now < next_frame_ms_) return;
    next_frame_ms_ = std::max(next_frame_ms_ + pc::kFrameMs, now);
    if (g_resized) {
      g_resized = 0;
      winsize ws{};
      if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
        too_small_ = ws.ws_col < 80 || ws.ws_row < 25;
        if (too_small_) {
          WriteAll("\x1b[0m\x1b[2J\x1b[H\x1b[?25ldravlek needs a terminal of at least 80 x 25; this one is " +
                   std::to_string(ws.ws_col) + " x " + std::to_string(ws.ws_row) + ". Make it larger to go on.");
        } else {
          WriteAll("\x1b[0m\x1b[2J");
        }
        painter_.invalidate();
      }
    }
    if (too_small_) return;
    const DisplaySnapshot snapshot = Capture(m, now);
    const std::string bytes = painter_.paint(snapshot);
    if (!bytes.empty() && bytes != "\x1b[?25l") WriteAll(bytes);
  }

  double next_event_ms(const pc::Machine&) const override {
    return parser_.pending() ? std::min(next_frame_ms_, last_byte_ms_ + kLoneEscapeMs) : next_frame_ms_;
  }

  void idle_until(double t_ms, const pc::Clock& clock) override {
    const double left = t_ms - clock.now_ms();
    if (left <= 0) return;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const auto ns = static_cast<long long>(left * 1e6);
    const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    ::ppoll(&fd, 1, &timeout, nullptr);
  }

 private:
  void read_keys(pc::Machine& m, double now) {
    char buf[256];
    std::vector<pc::Key> keys;
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;
      parser_.feed(std::string_view(buf, static_cast<std::size_t>(n)), keys);
      last_byte_ms_ = now;
    }
    if (parser_.pending() && now - last_byte_ms_ >= kLoneEscapeMs) parser_.timeout(keys);
    for (const pc::Key& key : keys) m.keyboard.push(key);
  }

  KeyParser parser_;
  CellPainter painter_;
  double next_frame_ms_ = 0;
  double last_byte_ms_ = 0;
  bool too_small_ = false;
};

}  // namespace

int RunTerminal(pc::Machine& machine, void (*program)(), const InteractiveOptions& options) {
  TerminalFrontend frontend;
  std::optional<int> code;
  {
    // Sound first: a notice about it must reach the screen before the terminal is taken.
    AudioOut audio(machine, options.sound, options.volume);
    if (!frontend.open()) {
      std::fprintf(stderr, "dravlek: the terminal front end needs a terminal on standard input and output\n");
      return 1;
    }
    machine.set_frontend(&frontend);
    try {
      code = machine.run(program);
    } catch (...) {
      frontend.close();
      throw;
    }
    machine.set_frontend(nullptr);
  }
  frontend.close();
  // As a DOS program would, leave the last screen behind on the terminal.
  if (code) WriteAll(CellPainter::Final(Capture(machine, machine.now_ms())));
  SDL_Quit();
  return code.value_or(0);
}

}  // namespace host
