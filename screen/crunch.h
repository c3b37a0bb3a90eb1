#pragma once
// Crunched screens: a byte stream of characters, colour codes, row breaks
// and runs, expanded straight into a screen page.
#include <cstdint>

// Expands `length` bytes of crunched stream at `source` into the screen page
// whose first cell is at `destination` (2000 cells of character byte then
// attribute byte). Cells the stream does not reach keep their content. The
// stream is not trusted: nothing past `length` is read, a run whose operands
// are cut off by the end ends the decoding, and writes past the last cell of
// the page are dropped.
void Uncrunch(const std::uint8_t* source, std::uint8_t* destination, std::uint16_t length);
