#pragma once
// The handful of module-level variables the menus share.
#include <cstdint>

extern std::uint8_t LastKey;
extern std::uint8_t CurrentSong;
extern std::uint8_t CurrentFontItem;
extern std::uint8_t StepCounter;
extern std::uint8_t OpenSubMenu;
extern std::int16_t MenuChoice;
