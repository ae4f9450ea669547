#include "charset/extension_layout.h"

#include <algorithm>
#include <array>

namespace charset {

std::string extensionPath(const std::string& datafilePath) {
  return datafilePath + ".EXT";
}

std::int16_t lettersCheck(const state::CharacterSet& set) {
  // FNV-1a: enough to tell one drawing from another, and the same on every machine.
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned byte) { hash = (hash ^ (byte & 0xffu)) * 16777619u; };
  const auto number = [&mix](int value) {
    mix(static_cast<unsigned>(value));
    mix(static_cast<unsigned>(value) >> 8);
  };
  const std::array<int, 10> header = {set.setNumber,         set.glyphHeight,   set.maxCharsPerLine,
                                      set.maxLinesPerScreen, set.lineAdvance,   set.charSpacing,
                                      set.sampleRows,        set.sampleColumns, set.sizeRows,
                                      set.sizeColumns};
  for (int value : header) number(value);
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) number(set.rowPresent(k));
  const int height = std::clamp<int>(set.glyphHeight, 0, state::kMaxGlyphRows);
  for (const state::Glyph& glyph : set.glyphs) {
    for (int k = 1; k <= height; ++k) {
      const std::string& row = glyph.rows(k);
      number(static_cast<int>(row.size()));
      for (char byte : row) mix(static_cast<unsigned char>(byte));
    }
    number(glyph.advance);
  }
  return static_cast<std::int16_t>((hash ^ (hash >> 15) ^ (hash >> 30)) & 0x7fffu);
}

}  // namespace charset
