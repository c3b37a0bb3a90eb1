#pragma once
// Turns the parsed sources of a face into the 256 glyphs of a font file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/fontbuild/glyph_source.h"

namespace fontbuild {

inline constexpr std::size_t kFontBytes = 4096;
using FontBytes = std::array<std::uint8_t, kFontBytes>;  // glyph c at bytes 16c .. 16c + 15

std::uint8_t MirrorRow(std::uint8_t row);
Glyph MirrorGlyph(const Glyph& glyph);

// Resolves every composition; throws SourceError when a glyph is missing,
// a reference is unknown or circular, or a shift pushes set pixels out.
FontBytes Build(const Source& source);
FontBytes BuildFromFiles(const std::vector<std::filesystem::path>& files);
FontBytes Mirror(const FontBytes& font);

}  // namespace fontbuild
