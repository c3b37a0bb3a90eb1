#pragma once
// The horizontal main menu bar under the main menu picture.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint8_t MenuBarRow = 18;

std::uint8_t MainMenuBar(std::uint8_t first);
void SlideHighlightRight(std::string_view text, std::uint8_t width, std::uint8_t highlight, std::uint8_t normal,
                         std::uint8_t x, std::uint8_t y, std::uint16_t delay);
void SlideHighlightLeft(std::string_view text, std::uint8_t width, std::uint8_t highlight, std::uint8_t normal,
                        std::uint8_t x, std::uint8_t y, std::uint16_t delay);
std::string SubstrOrEmpty(std::string_view s, std::int16_t index, std::int16_t count);
std::string Spaces(std::uint8_t n);
