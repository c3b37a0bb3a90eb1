#pragma once
// The intro's and the outro's "press a key" prompt: the text pulses from dark
// grey up to white and away again, and a key only counts at the end of a whole
// cycle. The caller draws the brackets around it.
#include <string_view>

void PulsePrompt(int x, int y, std::string_view text);
