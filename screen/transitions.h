#pragma once
// Screen transitions: block shifts, the squeeze and band wipes, the line
// wipes and the character melt.
#include <cstdint>

void ShiftBlockRight(int x1, int y1, int x2, int y2, std::uint8_t attribute);
void ShiftBlockLeft(int x1, int y1, int x2, int y2, std::uint8_t attribute);
void SqueezeToCentre(std::uint8_t delay);
void BandWipe(std::uint8_t delay);
void WipeUp(std::uint8_t delay);
void WipeDown(std::uint8_t delay);
void CharacterMelt();
