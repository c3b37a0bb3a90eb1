#pragma once
// The five faces of the issue and the sources each is built from.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/fontbuild/font_builder.h"

namespace fontbuild {

struct Face {
  std::string file;                  // name of the font file, e.g. "xx003.qel"
  std::string name;                  // as the font menu calls it
  std::vector<std::string> sources;  // under fonts/src, read in this order
  bool mirrored = false;             // every glyph flipped left to right
};

const std::vector<Face>& Faces();
FontBytes BuildFace(const Face& face, const std::filesystem::path& source_dir);

}  // namespace fontbuild
