// The glyph source parser and the font builder on any text: a font, or a
// source error (unknown and circular references included). Codes the input
// leaves out are drawn blank, so that its compositions get resolved.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/fontbuild/font_builder.h"
#include "tools/fontbuild/glyph_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fontbuild::Source source;
    fontbuild::ParseInto(source, std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (int code = 0; code < 256; ++code) {
      const auto [glyph, added] = source.glyphs.try_emplace(code);
      if (added) glyph->second.drawn.emplace();
    }
    fontbuild::Build(source);
  } catch (const fontbuild::SourceError&) {
  }
  return 0;
}
