#include "app/options.h"

#include <cstdlib>
#include <string_view>

const char* const kUsage =
    "usage: dravlek [options]\n"
    "  --window            run in a window (the default when a display can be opened)\n"
    "  --terminal          run in this terminal (the default otherwise)\n"
    "  --headless          run in virtual time without a display, keys from --script\n"
    "  --script FILE       headless: the key script (wait MS, key NAME, dump PATH, shot PATH, exit-wait MS)\n"
    "  --dump-final PATH   headless: write the machine state as JSON when the run ends\n"
    "  --wav PATH          headless: write the music as a WAV file\n"
    "  --drive DIR         mount drive C: on DIR (default: the folder holding dravlek and its fonts)\n"
    "  --dir \\PATH         start in this DOS directory of C: (default: the root)\n"
    "  --no-sound          no music\n"
    "  --volume N          music volume in percent, 0-100 (default 100)\n"
    "  --colors N          terminal colours: truecolor, 256, 16 or 8 (default: COLORTERM=truecolor or\n"
    "                      24bit means truecolor, else the colours of TERM's terminfo entry)\n"
    "  --help, --version\n"
    "keys: arrows to move, Enter to choose, Esc to go back, Alt+Enter toggles fullscreen in the window.\n";

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 < argc) into = argv[++i];
      else o.error = std::string(arg) + " needs a value";
    };
    if (arg == "--window") o.host = Options::Host::kWindow;
    else if (arg == "--terminal") o.host = Options::Host::kTerminal;
    else if (arg == "--headless") o.host = Options::Host::kHeadless;
    else if (arg == "--script") value(o.script);
    else if (arg == "--dump-final") value(o.dump_final);
    else if (arg == "--wav") value(o.wav);
    else if (arg == "--drive") value(o.drive);
    else if (arg == "--dir") value(o.dir);
    else if (arg == "--no-sound") o.sound = false;
    else if (arg == "--volume") {
      std::string v;
      value(v);
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 100) o.error = "--volume takes a number from 0 to 100";
      else o.volume = static_cast<int>(n);
    } else if (arg == "--colors") {
      std::string v;
      value(v);
      if (v == "truecolor") o.colors = 1 << 24;
      else if (v == "256" || v == "16" || v == "8") o.colors = std::atoi(v.c_str());
      else o.error = "--colors takes truecolor, 256, 16 or 8";
    } else if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--version") o.version = true;
  }
  return o;
}
