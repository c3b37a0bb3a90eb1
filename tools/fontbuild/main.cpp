// fontbuild SOURCE_DIR OUT_DIR: builds the five font files of the issue from
// the glyph sources in SOURCE_DIR (fonts/src) into OUT_DIR (fonts).
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/fontbuild/faces.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fontbuild SOURCE_DIR OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path source_dir = argv[1], out_dir = argv[2];
  // Build every face before writing any, so a broken source leaves all files as they were.
  std::vector<fontbuild::FontBytes> fonts;
  for (const auto& face : fontbuild::Faces()) {
    try {
      fonts.push_back(fontbuild::BuildFace(face, source_dir));
    } catch (const fontbuild::SourceError& error) {
      std::cerr << "fontbuild: " << face.name << ": " << error.what() << "\n";
      return 1;
    }
  }
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const auto path = out_dir / fontbuild::Faces()[i].file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(fonts[i].data()), static_cast<std::streamsize>(fonts[i].size()));
    if (!out) {
      std::cerr << "fontbuild: cannot write " << path.string() << "\n";
      return 1;
    }
    std::cout << path.string() << "  " << fontbuild::Faces()[i].name << "\n";
  }
  return 0;
}
