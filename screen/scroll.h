#pragma once
// Hardware smooth scrolling: the display start moved through video memory.
#include <cstdint>

void SetScrollLine(std::uint16_t line);
void DropPageIn();
void SlideBackdropUp(const std::uint8_t* backdrop);  // 4000 bytes
