#include "tools/fontbuild/faces.h"

namespace fontbuild {

const std::vector<Face>& Faces() {
  static const std::vector<Face> faces = {
      {"xx001.qel", "Breeze", {"shared.glyphs", "breeze.glyphs"}, false},
      {"xx002.qel", "Medieval", {"shared.glyphs", "medieval.glyphs"}, false},
      {"xx003.qel", "Standard", {"shared.glyphs", "standard.glyphs"}, false},
      {"xx004.qel", "Antique", {"shared.glyphs", "antique.glyphs"}, false},
      {"xx005.qel", "Backwards", {"shared.glyphs", "standard.glyphs"}, true},
  };
  return faces;
}

FontBytes BuildFace(const Face& face, const std::filesystem::path& source_dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& name : face.sources) files.push_back(source_dir / name);
  const FontBytes font = BuildFromFiles(files);
  return face.mirrored ? Mirror(font) : font;
}

}  // namespace fontbuild
