// Keys typed into a tmux pane reach the program each as one key, straight
// and over a real `ssh -t` to a server the test starts, even when an escape
// sequence arrives in two parts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "sshd.h"
#include "tmux.h"

namespace {

using terminal_test::Quote;
using terminal_test::Tmux;

// The probe shows each key as scan/char; these are Up, Down, Left, Right,
// PgUp, PgDn, Home, End, Escape, and Up again.
constexpr char kAllOnce[] = "keys: 72/0 80/0 75/0 77/0 73/0 81/0 71/0 79/0 1/27 72/0";

void ExpectEachKeyOnce(Tmux& tmux) {
  ASSERT_TRUE(tmux.wait_for_screen("probe ready")) << tmux.screen();
  tmux.keys("Up Down Left Right PPage NPage Home End");
  ASSERT_TRUE(tmux.wait_for_screen("79/0")) << tmux.screen();
  // A lone Escape, once nothing follows it.
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.wait_for_screen("79/0 1/27")) << tmux.screen();
  // An arrow split in two, as packets on a network may carry it.
  tmux.keys("-H 1b");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  tmux.keys("-H 5b 41");
  ASSERT_TRUE(tmux.wait_for_screen("1/27 72/0")) << tmux.screen();
  tmux.keys("q");
  ASSERT_EQ(tmux.wait_for_exit(), 0) << tmux.screen();
  // The screen left behind holds every key the probe got, and no others.
  EXPECT_NE(tmux.screen().find(std::string(kAllOnce) + "\n"), std::string::npos) << tmux.screen();
}

// ESCDELAY as curses programs read it: long enough here for the split arrow.
TEST(Keys, EachArrivesAsOneKeyInATerminal) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  Tmux tmux;
  tmux.start("env ESCDELAY=1000 " + Quote(DRAVLEK_TERMINAL_PROBE));
  ExpectEachKeyOnce(tmux);
}

TEST(Keys, EachArrivesAsOneKeyOverSsh) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed";
  terminal_test::Sshd sshd;
  if (!sshd.failure().empty()) GTEST_SKIP() << sshd.failure();
  Tmux tmux;
  tmux.start(sshd.ssh("ESCDELAY=1000 " + Quote(DRAVLEK_TERMINAL_PROBE)));
  ExpectEachKeyOnce(tmux);
}

}  // namespace
