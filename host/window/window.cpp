#include "host/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <thread>
#include <vector>

#include "host/audio/audio_out.h"
#include "host/render/renderer.h"
#include "host/window/sdl_keys.h"
#include "pc/vga_timing.h"

namespace host {
namespace {

class WindowFrontend final : public pc::Frontend {
 public:
  WindowFrontend() : pixels_(static_cast<std::size_t>(kScreenWidth * kScreenHeight)) {}
  ~WindowFrontend() override {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  bool open() {
    window_ = SDL_CreateWindow("dravlek #10", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    // Software rendering: a software GL costs several times more for the same picture.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_StartTextInput();
    return true;
  }

  void pump(pc::Machine& m) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: throw pc::RunEnd{};
        case SDL_KEYDOWN:
          if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
            if (!e.key.repeat) toggle_fullscreen();
          } else if (const auto key = KeyFromSdl(e.key.keysym.sym)) {
            m.keyboard.push(*key);
          }
          break;
        case SDL_TEXTINPUT:
          if (const auto key = KeyFromText(e.text.text); key && !(SDL_GetModState() & KMOD_ALT)) m.keyboard.push(*key);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
          break;
        default: break;
      }
    }
    const double now = m.now_ms();
    if (now < next_frame_ms_) return;
    next_frame_ms_ = std::max(next_frame_ms_ + pc::kFrameMs, now);
    const DisplaySnapshot snapshot = Capture(m, now);
    if (!dirty_ && snapshot == shown_) return;
    shown_ = snapshot;
    dirty_ = false;
    present(snapshot);
  }

  double next_event_ms(const pc::Machine&) const override { return next_frame_ms_; }

  // SDL waits in whole milliseconds; the last one is slept exactly, so
  // retrace waits keep the frame's pace.
  void idle_until(double t_ms, const pc::Clock& clock) override {
    const double left = t_ms - clock.now_ms();
    if (left >= 2 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left) - 1)) return;
    const double rest = t_ms - clock.now_ms();
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
  }

 private:
  void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
  }

  void present(const DisplaySnapshot& snapshot) {
    Render(snapshot, pixels_.data());
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kScreenWidth * 4);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The picture at 4:3, as large as fits.
    SDL_Rect dest{0, 0, w, w * 3 / 4};
    if (dest.h > h) dest = {0, 0, h * 4 / 3, h};
    dest.x = (w - dest.w) / 2;
    dest.y = (h - dest.h) / 2;

    // Sharp scaling: whole multiples by nearest neighbour, the rest smoothed.
    const int kx = std::max(1, dest.w / kScreenWidth), ky = std::max(1, dest.h / kScreenHeight);
    if (!scaled_ || kx != scale_x_ || ky != scale_y_) {
      if (scaled_) SDL_DestroyTexture(scaled_);
      scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kScreenWidth * kx,
                                  kScreenHeight * ky);
      if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
      scale_x_ = kx;
      scale_y_ = ky;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaled_ && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, scaled_, nullptr, &dest);
    } else {
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* scaled_ = nullptr;
  int scale_x_ = 0, scale_y_ = 0;
  std::vector<std::uint32_t> pixels_;
  DisplaySnapshot shown_{};
  bool dirty_ = true;
  double next_frame_ms_ = 0;
};

}  // namespace

bool DisplayAvailable() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const bool ok = SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

int RunWindow(pc::Machine& machine, void (*program)(), const InteractiveOptions& options) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "dravlek: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  int code = 1;
  {
    WindowFrontend frontend;
    if (!frontend.open()) {
      std::fprintf(stderr, "dravlek: cannot open a window: %s\n", SDL_GetError());
    } else {
      AudioOut audio(machine, options.sound, options.volume);
      machine.set_frontend(&frontend);
      code = machine.run(program).value_or(0);
      machine.set_frontend(nullptr);
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
  return code;
}

}  // namespace host
