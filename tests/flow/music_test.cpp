// The song table and the two calls into the player.
#include <gtest/gtest.h>

#include "content/content.h"
#include "music/music.h"
#include "support/machine_fixture.h"

namespace {

class MusicTest : public testing_support::MachineTest {};

TEST_F(MusicTest, EachSongNumberPlaysItsModule) {
  const std::uint8_t* modules[] = {Song1, Song2, Song3, Song4, Song5};
  for (std::uint8_t n = 1; n <= 5; ++n) {
    const double t0 = now();
    SelectSong(n);
    EXPECT_GE(now() - t0, 30) << "the player's init waits 30 ms";
    EXPECT_LT(now() - t0, 31);
    EXPECT_EQ(m().player().module(), modules[n - 1]) << int{n};
    EXPECT_TRUE(m().player().playing());
  }
}

TEST_F(MusicTest, SelectingThePlayingSongStartsItAgain) {
  SelectSong(2);
  m().delay_ms(20000);
  ASSERT_GT(m().player().order_position() * 64 + m().player().row(), 0);
  SelectSong(2);
  EXPECT_EQ(m().player().order_position(), 0);
  EXPECT_EQ(m().player().row(), 0);
  EXPECT_TRUE(m().player().playing());
}

TEST_F(MusicTest, StopMusicCutsTheSongAndReleasesTheTick) {
  const pc::TickVector before = m().tick_vector();
  SelectSong(1);
  EXPECT_NE(m().tick_vector().handler, before.handler);
  m().delay_ms(1000);
  StopMusic();
  EXPECT_FALSE(m().player().playing());
  EXPECT_EQ(m().tick_vector().handler, before.handler);
  // Silent at once: no channel keyed on.
  for (int ch = 0; ch < 9; ++ch) EXPECT_EQ(m().fm.reg(static_cast<std::uint8_t>(0xB0 + ch)) & 0x20, 0) << ch;
}

TEST(MusicWithoutCard, SelectSongReturnsAfterItsWaitAndTheProgramRunsOn) {
  pc::VirtualClock clock;
  pc::MachineConfig config;
  config.drive = DRAVLEK_BIN_DIR;
  config.fm_card = false;
  pc::Machine machine(config, clock);
  pc::Installed installed(machine);
  SelectSong(3);
  EXPECT_NEAR(clock.now_ms(), 30.9, 0.01) << "nine bases tried, then the 30 ms";
  machine.delay_ms(5000);
  StopMusic();
  EXPECT_NEAR(clock.now_ms(), 5030.9, 0.01);
  EXPECT_EQ(machine.tick_vector(), pc::TickVector{});
}

}  // namespace
