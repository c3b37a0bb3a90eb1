#pragma once
// Small text animations of the outro.
#include <cstdint>
#include <string>
#include <string_view>

std::string SubText(std::string_view s, int start, int count);
void WriteSplit(std::string_view s, std::uint8_t attribute_before, std::uint8_t attribute_from, std::uint8_t split);
void RandomGlyphReveal(std::string_view s, std::uint8_t x, std::uint8_t y, std::uint8_t delay);
