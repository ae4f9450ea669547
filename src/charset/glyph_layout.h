// The one layout of big letters: where each glyph of some text lines goes, and whether a line
// ran long. It draws nothing and waits for nothing; every drawing of big letters places its
// glyphs through it, each with its own limits.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "charset/glyph_lookup.h"

namespace charset {

struct LayoutLine {
  std::string_view text;
  std::int64_t offset = 0;  // added to every column; the wrap tests never see it
};

// What happens to a glyph that does not fit a band.
enum class Overflow {
  wrap,    // it starts a new band lineAdvance rows lower at column 1 (the line ran long)
  stop,    // the line ends before it
  ignore,  // it goes where the advances put it
};

// What follows the first wrap.
enum class AfterWrap {
  goOn,           // the rest of the text, on the new band
  stopAfterLine,  // the rest of the line that wrapped, then nothing
  stopAtOnce,     // nothing: enough to learn how much of a line fits one band
};

// The defaults are the renderer's: wrap at 79, from row 1.
struct LayoutLimits {
  Overflow overflow = Overflow::wrap;
  // wrap: a glyph moves to a new band before it is drawn when the length of its row 1, plus
  // its advance, plus the column is greater than edge; the next glyph moves when the column
  // after the advance is edge or more. stop: a glyph must lie within columns 1..edge, offset
  // included, and the line ends once the column passes edge.
  std::int64_t edge = 79;
  std::int64_t firstRow = 1;  // the row of glyph row 1 of the first band
  AfterWrap whenWrapped = AfterWrap::goOn;
};

struct GlyphPlacement {
  const state::Glyph* glyph;
  std::int64_t row;     // of glyph row 1
  std::int64_t column;  // the line's offset included
  int line;             // 1-based, in the order given
  std::size_t index;    // of the character in its line
  bool afterWrap;       // the line wrapped since the glyph before
};

struct LayoutFacts {
  bool wrapped = false;
  int firstWrappedLine = 0;        // 1-based; 0 when no line wrapped
  std::size_t firstWrapIndex = 0;  // the first character that went to the new band
  int placed = 0;                  // glyphs placed
  std::int64_t nextRow = 0;        // where a band after the last line would start
};

inline std::int64_t rowLength(const state::Glyph& glyph, int row) {
  return static_cast<std::int64_t>(glyph.rows(row).size());
}

inline bool rowPresent(const state::CharacterSet& set, int row) {
  return set.rowPresent(row) == 1;
}

// Every present row of the glyph starting at `start` lies within columns 1..edge.
inline bool fitsWithin(const state::CharacterSet& set, const state::Glyph& glyph,
                       std::int64_t start, std::int64_t edge) {
  if (start < 1 || start > edge) return false;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k) && start + rowLength(glyph, k) - 1 > edge) return false;
  }
  return true;
}

// Calls place(const GlyphPlacement&) for each glyph in drawing order. A band starts at
// firstRow; after each line, and after each wrap, the next starts lineAdvance rows lower.
template <typename Place>
LayoutFacts layoutLines(const GlyphLookup& glyphs, std::span<const LayoutLine> lines,
                        const LayoutLimits& limits, Place&& place) {
  const state::CharacterSet& set = glyphs.set();
  LayoutFacts facts;
  std::int64_t row = limits.firstRow;
  int number = 0;
  for (const LayoutLine& line : lines) {
    ++number;
    std::int64_t column = 1;
    bool lineWrapped = false;
    bool afterWrap = false;
    auto wrap = [&](std::size_t index) {
      row += set.lineAdvance;
      column = 1;
      afterWrap = lineWrapped = true;
      if (!facts.wrapped) {
        facts.wrapped = true;
        facts.firstWrappedLine = number;
        facts.firstWrapIndex = index;
      }
    };
    const std::size_t n = line.text.size();
    for (std::size_t c = 0; c < n; ++c) {
      const state::Glyph& glyph = glyphs(line.text[c]);
      if (limits.overflow == Overflow::wrap) {
        // Row 1 counts even when it is not drawn.
        if (rowLength(glyph, 1) + glyph.advance + column > limits.edge) wrap(c);
        if (afterWrap && limits.whenWrapped == AfterWrap::stopAtOnce) break;
      } else if (limits.overflow == Overflow::stop &&
                 !fitsWithin(set, glyph, line.offset + column, limits.edge)) {
        break;
      }
      place(GlyphPlacement{&glyph, row, line.offset + column, number, c, afterWrap});
      afterWrap = false;
      ++facts.placed;
      column += glyph.advance + set.charSpacing;
      if (limits.overflow == Overflow::wrap) {
        // Never after the last character, however far the column has moved.
        if (column >= limits.edge && c + 1 < n) wrap(c + 1);
        if (afterWrap && limits.whenWrapped == AfterWrap::stopAtOnce) break;
      } else if (limits.overflow == Overflow::stop && column > limits.edge) {
        break;
      }
    }
    row += set.lineAdvance;
    if (lineWrapped && limits.whenWrapped != AfterWrap::goOn) break;
  }
  facts.nextRow = row;
  return facts;
}

}  // namespace charset
