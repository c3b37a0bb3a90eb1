// The VGA registers as the effects drive them.
#include <gtest/gtest.h>

#include "pc/vga_timing.h"
#include "support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

class Vga : public MachineTest {};

TEST_F(Vga, DacCyclesThroughComponentsAndEntries) {
  m().out(0x3C8, 10);
  for (const int v : {1, 2, 3, 4, 5, 6, 0x7F}) m().out(0x3C9, static_cast<std::uint8_t>(v));
  EXPECT_EQ(m().dac.entries[10], (std::array<std::uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(m().dac.entries[11], (std::array<std::uint8_t, 3>{4, 5, 6}));
  EXPECT_EQ(m().dac.entries[12][0], 0x3F) << "components are 6 bits";

  m().out(0x3C7, 11);
  m().out(0x3C8, 200);  // the write index does not disturb the read index
  EXPECT_EQ(m().in(0x3C9), 4);
  EXPECT_EQ(m().in(0x3C9), 5);
  EXPECT_EQ(m().in(0x3C9), 6);
  EXPECT_EQ(m().in(0x3C9), 0x3F) << "after blue comes the next entry's red";
}

TEST_F(Vga, PowerOnPaletteIsTheTextModeOne) {
  EXPECT_EQ(m().attr.palette[6], 0x14) << "brown";
  EXPECT_EQ(m().attr.palette[8], 0x38);
  EXPECT_EQ(m().dac.entries[0x14], (std::array<std::uint8_t, 3>{42, 21, 0}));
  EXPECT_EQ(m().dac.entries[0x3F], (std::array<std::uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(m().dac.entries[0x07], (std::array<std::uint8_t, 3>{42, 42, 42}));
  EXPECT_TRUE(m().crtc.cursor_visible());
  EXPECT_TRUE(m().attr.blink_enabled);
}

TEST_F(Vga, CrtControllerTakesSixteenBitOutputs) {
  m().outw(0x3D4, 0x070C);
  m().outw(0x3D4, 0xD00D);
  m().outw(0x3D4, 0x2508);
  EXPECT_EQ(m().crtc.start_address(), 2000);
  EXPECT_EQ(m().crtc.preset_row_scan(), 5) << "bits 0-4 only";
  m().out(0x3D4, 0x0C);
  EXPECT_EQ(m().in(0x3D5), 0x07);
}

TEST_F(Vga, RetraceBitFollowsThe70HzFrame) {
  EXPECT_NEAR(1000.0 / pc::kFrameMs, 70.087, 0.001);
  // Poll as WaitRetrace does: the bit is set for two lines in every frame.
  auto wait_edge = [&](bool set) {
    while (((m().in(0x3DA) & 8) != 0) != set) {
    }
  };
  wait_edge(true);
  const double start = now();
  wait_edge(false);
  EXPECT_NEAR(now() - start, 2 * pc::kLineMs, 1e-3);
  wait_edge(true);
  EXPECT_NEAR(now() - start, pc::kFrameMs, 1e-3);
  for (int i = 0; i < 70; ++i) {
    wait_edge(false);
    wait_edge(true);
  }
  EXPECT_NEAR(now() - start, 71 * pc::kFrameMs, 1e-3);
}

TEST_F(Vga, AReadAfterOtherWorkSeesTheRetraceStillUnderWay) {
  while (!(m().in(0x3DA) & 8)) {
  }
  const double start = now();
  m().outw(0x3D4, 0x000C);
  EXPECT_TRUE(m().in(0x3DA) & 8) << "a fresh read in the same retrace sees it at once";
  EXPECT_EQ(now(), start);
  EXPECT_FALSE(m().in(0x3DA) & 8) << "reading again with nothing between is polling: wait it out";
  EXPECT_NEAR(now() - start, 2 * pc::kLineMs, 1e-3);
}

TEST_F(Vga, VideoBiosCallsReachTheRegisters) {
  pc::Registers r;
  r.ax = 0x0100;
  r.cx = 0x2607;
  m().int10(r);
  EXPECT_FALSE(m().crtc.cursor_visible());
  EXPECT_EQ(m().crtc.cursor_end(), 7);

  std::uint8_t glyphs[2 * 16];
  for (int i = 0; i < 32; ++i) glyphs[i] = static_cast<std::uint8_t>(i + 1);
  r = {};
  r.ax = 0x1100;
  r.bx = 0x1003;  // 16 bytes a glyph, block 3
  r.cx = 2;
  r.dx = 'A';
  r.es_bp = glyphs;
  m().int10(r);
  EXPECT_EQ(m().chargen.glyph(3, 'B')[0], 17);
  EXPECT_EQ(m().chargen.glyph(3, 'C')[0], 0);

  r = {};
  r.ax = 0x1103;
  r.bx = 0x0023;  // attribute bit 3 clear: block 3; set: block 4
  m().int10(r);
  EXPECT_EQ(m().chargen.block_for(false), 3);
  EXPECT_EQ(m().chargen.block_for(true), 4);

  r = {};
  r.ax = 0x1000;
  r.bx = 0x0712;
  m().int10(r);
  EXPECT_EQ(m().attr.color_plane_enable, 7);
}

}  // namespace
