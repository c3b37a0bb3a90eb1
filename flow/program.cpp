#include "flow/program.h"

#include "flow/intro.h"
#include "flow/outro.h"
#include "flow/state.h"
#include "menu/dropdown.h"
#include "menu/main_bar.h"
#include "menu/menu_tree.h"
#include "music/music.h"
#include "pc/machine.h"
#include "screen/console.h"
#include "screen/font_loader.h"

void RunMagazine() {
  InitConsole();
  HideCursor();
  SeedRandom();
  MenuChoice = 1;
  CurrentFontItem = 5;
  RunIntro();
  // Song 5 is never the first song.
  CurrentSong = static_cast<std::uint8_t>(RandomBelow(4) + 1);
  SelectSong(CurrentSong);

  // The bar reopens on the label chosen last; its 255 (Quit, Escape) reads as -1.
  do {
    MenuChoice = static_cast<std::int8_t>(MainMenuBar(static_cast<std::uint8_t>(MenuChoice)));
    if (MenuChoice == 1) ArticlesMenu();
    if (MenuChoice == 2) MusicMenu();
    if (MenuChoice == 3) FontMenu();
    if (MenuChoice == 4) ShowCredits();
  } while (MenuChoice != -1);

  RunOutro();
  // From row 2 down to row 16, where DOS writes its prompt after the program.
  for (int i = 0; i < 14; ++i) {
    WriteText("");
    WriteLineBreak();
  }
  LoadFontFile("xx003.qel");
  pc::machine().exit(0);
}
