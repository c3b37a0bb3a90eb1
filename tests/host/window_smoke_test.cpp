// The window comes up under a virtual X server and shows the picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/window/window.h"
#include "screen/console.h"

namespace {

// Fills the screen with white blocks, lets the window show a frame, then
// reads the window back and exits 0 when its middle is white.
void WhiteScreen() {
  pc::Machine& m = pc::machine();
  for (std::size_t cell = 0; cell < 2000; ++cell) {
    m.video[cell * 2] = 0xDB;
    m.video[cell * 2 + 1] = 0x0F;
  }
  m.delay_ms(200);
  for (Uint32 id = 1; id < 16; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) continue;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Uint32 pixel = 0;
    const SDL_Rect middle{w / 2, h / 2, 1, 1};
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    m.exit((pixel & 0xFFFFFF) == 0xFFFFFF ? 0 : 3);
  }
  m.exit(4);
}

TEST(WindowSmoke, ComesUpAndShowsAFrame) {
  if (!std::getenv("DISPLAY")) {
    if (std::getenv("DRAVLEK_XVFB_CHILD")) GTEST_FAIL() << "xvfb-run gave no display";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "DRAVLEK_XVFB_CHILD=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x768x24' " +
                                self + " --gtest_filter=WindowSmoke.* >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return;
  }
  pc::RealClock clock;
  pc::MachineConfig config;
  config.drive = std::filesystem::temp_directory_path();
  pc::Machine machine(config, clock);
  pc::Installed installed(machine);
  EXPECT_EQ(host::RunWindow(machine, &WhiteScreen, {false, 100}), 0);
}

}  // namespace
