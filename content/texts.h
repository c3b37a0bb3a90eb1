#pragma once
// The words of the menus and of the program flow, in code page 437 bytes.
// Menu labels keep their leading and trailing spaces: the highlight effects
// never paint a label's last character, and the bar lays labels out by width.
#include <cstdint>
#include <string_view>

// Main menu bar: five labels of ten characters and the column of each.
extern const std::string_view MainMenuLabels[5];
extern const std::uint8_t MainMenuColumns[5];

// The lists of the articles branch.
extern const std::string_view ArticlesMenuItems[4];
extern const std::string_view ArticleListItems[10];
extern const std::string_view ReviewItems[4];
extern const std::string_view NewsItems[4];
extern const std::string_view InterviewItems[4];

// The drop-down menus, and the font file each font item loads.
extern const std::string_view SongItems[5];
extern const std::string_view FontItems[5];
extern const std::string_view FontFiles[5];

// The intro: the fake extender start-up, the complaint, the joke and the prompt.
extern const std::string_view ExtenderBanner;
extern const std::string_view ExtenderSecondLine;
extern const std::string_view VesaComplaint;
extern const std::string_view MockingLine;
extern const std::string_view PushButtonText;

// The outro: the signature that rolls across the top row, and the prompt.
extern const std::string_view SignatureLine;
extern const std::string_view PauseText;
