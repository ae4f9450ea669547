// The one big-letter font in memory, overwritten by every load.
#pragma once

#include <cstdint>
#include <string>

#include "state/one_based.h"

namespace state {

inline constexpr int kSetCount = 54;
inline constexpr int kGlyphCount = 27;  // A-Z, then the glyph for every other character
inline constexpr int kMaxGlyphRows = 7;
inline constexpr int kMaxTextLines = 7;

struct Glyph {
  OneBased<std::string, kMaxGlyphRows> rows;  // CP437 bytes, drawn as stored
  std::int16_t advance = 0;
};

struct CharacterSet {
  std::int16_t setNumber = 0;
  std::int16_t glyphHeight = 0;
  std::int16_t maxCharsPerLine = 0;
  std::int16_t maxLinesPerScreen = 0;
  std::int16_t lineAdvance = 0;
  std::int16_t charSpacing = 0;
  OneBased<std::int16_t, kMaxGlyphRows> rowPresent;
  std::int16_t sampleRows = 0;
  std::int16_t sampleColumns = 0;
  std::int16_t sizeRows = 0;
  std::int16_t sizeColumns = 0;
  OneBased<Glyph, kGlyphCount> glyphs;
};

// Glyph 1-26 for "A"-"Z", 27 for every other character.
inline int glyphIndex(char ch) {
  const int index = static_cast<unsigned char>(ch) - 64;
  return index >= 1 && index <= 26 ? index : 27;
}

}  // namespace state
