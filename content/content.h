#pragma once
// The constant content, built into the program from the files of
// content/. The lengths are part of each piece's format: a file of another
// size does not compile.
#include <cstddef>
#include <cstdint>

// Crunched screens.
extern const std::uint8_t TitleScreen[2683];
extern const std::uint8_t MainMenuScreen[972];
extern const std::uint8_t ReaderFrameScreen[633];
extern const std::uint8_t CreditsScreen[442];
extern const std::uint8_t ExitScreen[1672];
extern const std::uint8_t ClosingScreen[1135];

// The raw page behind the articles menus.
extern const std::uint8_t MenuBackdrop[4000];

// Tall images, rows of 80 cells.
extern const std::uint8_t TallScreen1[210 * 160];
extern const std::uint8_t TallScreen2[193 * 160];
extern const std::uint8_t TallScreen3[132 * 160];
extern const std::uint8_t TallScreen5[102 * 160];
extern const std::uint8_t TallScreen7[188 * 160];
extern const std::uint8_t TallScreen8[93 * 160];
extern const std::uint8_t TallScreen9[97 * 160];
extern const std::uint8_t TallScreen10[406 * 160];
extern const std::uint8_t TallScreen11[204 * 160];
extern const std::uint8_t TallScreen12[163 * 160];

// Songs, HSC modules.
extern const std::uint8_t Song1[11955];
extern const std::uint8_t Song2[9651];
extern const std::uint8_t Song3[18867];
extern const std::uint8_t Song4[18867];
extern const std::uint8_t Song5[5043];
