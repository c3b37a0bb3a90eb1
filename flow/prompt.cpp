#include "flow/prompt.h"

#include <cstdint>

#include "screen/console.h"

namespace {

struct PulseStep {
  std::uint8_t foreground;
  std::uint16_t ms;
};

// Dark grey, light grey, white held, light grey, dark grey, gone.
constexpr PulseStep PromptPulse[6] = {{8, 140}, {7, 140}, {15, 400}, {7, 140}, {8, 140}, {0, 400}};

}  // namespace

void PulsePrompt(int x, int y, std::string_view text) {
  do {
    for (const PulseStep& step : PromptPulse) {
      MoveTo(x, y);
      SetForeground(step.foreground);
      WriteText(text);
      DelayMs(step.ms);
    }
  } while (!KeyWaiting());
}
