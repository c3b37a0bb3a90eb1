// The font loader through DOS on a file of any size and content: a file of
// at least 4096 bytes loads its first 4096 as the glyphs, a shorter one ends
// the program with run-time error 100 and leaves the glyphs alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "fuzz/machine.h"
#include "screen/font_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzMachine& fm = fuzz::Machine();
  pc::Machine& m = fm.machine();
  {
    std::ofstream out(fm.drive() / "xx001.qel", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto before = m.chargen.planes;
  try {
    LoadFontFile("xx001.qel");
  } catch (const pc::ProgramExit& exit) {
    if (size >= 4096 || exit.code != 100 || m.chargen.planes != before) std::abort();
    fm.Boot();
    return 0;
  }
  if (size < 4096) std::abort();
  for (int c = 0; c < 256; ++c)
    if (std::memcmp(m.chargen.glyph(0, c), data + c * 16, 16) != 0) std::abort();
  return 0;
}
