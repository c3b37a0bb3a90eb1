#!/bin/sh
# Rebuilds the screen streams from their sources: build the `crunch` tool,
# then run  content/screens/build.sh path/to/crunch
# Each stream is fitted to the length the program declares for it.
set -e
crunch=${1:?usage: build.sh path/to/crunch}
cd "$(dirname "$0")"
"$crunch" src/title.txt title.bin --fit 2683
"$crunch" src/main_menu.txt main_menu.bin --fit 972
"$crunch" src/reader_frame.txt reader_frame.bin --fit 633
"$crunch" src/credits.txt credits.bin --fit 442
"$crunch" src/exit.txt exit.bin --fit 1672
"$crunch" src/closing.txt closing.bin --fit 1135
"$crunch" src/menu_backdrop.txt menu_backdrop.bin --raw
