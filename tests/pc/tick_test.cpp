// The timer tick, the keyboard buffer and the interrupts-off guard.
#include <gtest/gtest.h>

#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class Tick : public MachineTest {
 protected:
  static void Count(void* counter) { ++*static_cast<int*>(counter); }
};

TEST_F(Tick, HookedHandlerRunsAt18Point2Hz) {
  int ticks = 0;
  const pc::TickVector bios = m().tick_vector();
  m().set_tick_vector({&Count, &ticks});
  m().delay_ms(10'000);
  EXPECT_EQ(ticks, 182) << "1193182 / 65536 a second";
  m().set_tick_vector(bios);
  m().delay_ms(1000);
  EXPECT_EQ(ticks, 182);
}

TEST_F(Tick, InterruptsOffHoldTheTickUntilTheyAreOnAgain) {
  int ticks = 0;
  m().set_tick_vector({&Count, &ticks});
  {
    pc::InterruptsOff cli(m());
    m().delay_ms(200);
    EXPECT_EQ(ticks, 0);
  }
  EXPECT_EQ(ticks, 1) << "the pending tick fires once";
}

TEST_F(Tick, ClockTakesTheTickBackFromSoundWithoutCatchingUp) {
  int ticks = 0;
  m().set_tick_vector({&Count, &ticks});
  m().set_ticks_from_audio(true);  // the sound stops, as when the page is muted
  m().delay_ms(10'000);
  EXPECT_EQ(ticks, 0);
  m().set_ticks_from_audio(false);
  m().delay_ms(50);
  EXPECT_EQ(ticks, 0) << "no burst of the ticks the sound counted";
  m().delay_ms(950);
  EXPECT_EQ(ticks, 18) << "from one tick period after the clock took over, 18.2 a second";
}

TEST_F(Tick, KeyboardBufferHoldsFifteenKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(m().keyboard.push(pc::KeyForChar(static_cast<char>('a' + i))));
  EXPECT_FALSE(m().keyboard.push(pc::KeyForChar('z'))) << "a full buffer drops the key";
  EXPECT_EQ(m().keyboard.pop()->ch, 'a');
  m().keyboard.flush();
  EXPECT_TRUE(m().keyboard.empty());
  EXPECT_EQ(pc::KeyForChar('H').scan, 0x23);
  EXPECT_EQ(pc::KeyForChar('p').scan, 0x19);
}

}  // namespace
