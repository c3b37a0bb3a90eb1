#include "flow/state.h"

std::uint8_t LastKey = 0;
std::uint8_t CurrentSong = 0;
std::uint8_t CurrentFontItem = 5;
std::uint8_t StepCounter = 0;
std::uint8_t OpenSubMenu = 0;
std::int16_t MenuChoice = 1;
