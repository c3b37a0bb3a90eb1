#pragma once
// Palette fades over the first 64 DAC entries and the vertical retrace wait.
#include <array>
#include <cstdint>

// DAC entries 0-63 as SavePalette read them: red, green, blue, 0-63 each.
extern std::array<std::array<std::uint8_t, 3>, 64> SavedPalette;

void WaitRetrace();
void SavePalette();
void FadeInPalette();
void FadeInNegative();
void BlackOutPalette();

void ReadDacEntry(std::uint8_t index, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);
void WriteDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void SetPaletteLevel(std::uint8_t level);
void SetNegativeLevel(std::uint8_t level);
