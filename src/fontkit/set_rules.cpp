#include "fontkit/set_rules.h"

#include <algorithm>
#include <array>
#include <optional>

#include "charset/drawable_set.h"
#include "charset/sample_grid.h"

namespace fontkit {
namespace {

// The bands of the text lines end above the bottom rows.
constexpr int kLastBandRow = 23;

std::string letter(int glyph) {
  return std::string(1, static_cast<char>('A' + glyph - 1));
}

bool drawn(const state::CharacterSet& set, int row) {
  return set.rowPresent(row) == 1;
}

void checkHeader(const state::CharacterSet& set, std::vector<std::string>& problems) {
  if (set.glyphHeight < 3 || set.glyphHeight > 7) {
    problems.push_back("glyphHeight " + std::to_string(set.glyphHeight) + " is outside 3-7");
  }
  if (set.maxLinesPerScreen < 1 || set.maxLinesPerScreen > 7) {
    problems.push_back("maxLinesPerScreen " + std::to_string(set.maxLinesPerScreen) +
                       " is outside 1-7");
  }
  if (set.maxCharsPerLine < 1) {
    problems.push_back("maxCharsPerLine " + std::to_string(set.maxCharsPerLine) + " is below 1");
  }
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    const int value = set.rowPresent(k);
    if (value != 0 && value != 1) {
      problems.push_back("rowPresent " + std::to_string(k) + " is " + std::to_string(value) +
                         ", not 0 or 1");
    } else if (value == 1 && k > set.glyphHeight) {
      problems.push_back("rowPresent " + std::to_string(k) + " marks a row above glyphHeight " +
                         std::to_string(set.glyphHeight));
    }
  }
}

void checkWidths(const state::CharacterSet& set, std::vector<std::string>& problems) {
  const int height = std::clamp<int>(set.glyphHeight, 0, state::kMaxGlyphRows);
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    const state::Glyph& g = set.glyphs(glyph);
    for (int k = 2; k <= height; ++k) {
      if (g.rows(k).size() != g.rows(1).size()) {
        problems.push_back("glyph " + std::to_string(glyph) + " row " + std::to_string(k) +
                           " is not as wide as its row 1");
      }
    }
  }
}

// Two letters that look alike would make words unreadable.
void checkDistinctLetters(const state::CharacterSet& set, std::vector<std::string>& problems) {
  auto picture = [&](int glyph) {
    std::array<std::string, state::kMaxGlyphRows> rows{};
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      if (drawn(set, k)) rows[static_cast<std::size_t>(k - 1)] = set.glyphs(glyph).rows(k);
    }
    return rows;
  };
  for (int a = 1; a <= 26; ++a) {
    for (int b = a + 1; b <= 26; ++b) {
      if (picture(a) == picture(b)) {
        problems.push_back("letters " + letter(a) + " and " + letter(b) + " draw the same picture");
      }
    }
  }
}

// The grid must lie inside the sample area and show all 26 letters, or as many as the area
// holds: large letters show only the first part of the alphabet.
void checkSampleGrid(const state::CharacterSet& set, std::vector<std::string>& problems) {
  if (auto problem = charset::sampleGridProblem(set, set.sampleRows, set.sampleColumns)) {
    problems.push_back(*problem);
    return;
  }
  const int shown = std::min(26, set.sampleRows * set.sampleColumns);
  if (shown >= 26 || set.lineAdvance < 1) return;
  const bool wider = !charset::sampleGridProblem(set, set.sampleRows, set.sampleColumns + 1);
  const bool taller = !charset::sampleGridProblem(set, set.sampleRows + 1, set.sampleColumns);
  if (wider || taller) {
    problems.push_back("the sample grid of " + std::to_string(set.sampleRows) + " x " +
                       std::to_string(set.sampleColumns) + " shows " + std::to_string(shown) +
                       " letters, but a " + (wider ? "wider" : "taller") +
                       " grid still fits the sample area");
  }
}

void checkBands(const state::CharacterSet& set, std::vector<std::string>& problems) {
  const int lastRow = 1 + (set.maxLinesPerScreen - 1) * set.lineAdvance + set.glyphHeight - 1;
  if (lastRow > kLastBandRow) {
    problems.push_back(std::to_string(set.maxLinesPerScreen) + " lines end on row " +
                       std::to_string(lastRow) + ", below row 23");
  }
}

// The upper of the two middle values of the 26 letters.
int median(std::array<int, 26> values) {
  std::nth_element(values.begin(), values.begin() + 13, values.end());
  return values[13];
}

// The letter that a line of `count` letters of this width and advance first moves to a new
// band under renderText's rule, or 0 when it does not wrap.
int firstWrap(int width, int advance, int charSpacing, int count) {
  state::CharacterSet typical;
  typical.charSpacing = static_cast<std::int16_t>(charSpacing);
  for (state::Glyph& glyph : typical.glyphs) {
    glyph.rows(1) = std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
    glyph.advance = static_cast<std::int16_t>(advance);
  }
  const std::string line(static_cast<std::size_t>(std::max(count, 0)), 'A');
  const charset::LayoutLine only{line};
  charset::LayoutLimits limits;
  limits.whenWrapped = charset::AfterWrap::stopAtOnce;
  const charset::LayoutFacts facts =
      charset::layoutLines(charset::GlyphLookup(typical), std::span(&only, 1), limits,
                           [](const charset::GlyphPlacement&) {});
  return facts.wrapped ? static_cast<int>(facts.firstWrapIndex) + 1 : 0;
}

// The header tells the truth: maxCharsPerLine typical letters fit one band and one more does
// not; the size shown is the real cell size; as many text lines as fit rows 1-23.
void checkTruthfulHeader(const state::CharacterSet& set, std::vector<std::string>& problems) {
  std::array<int, 26> widths{};
  std::array<int, 26> advances{};
  for (int glyph = 1; glyph <= 26; ++glyph) {
    widths[static_cast<std::size_t>(glyph - 1)] =
        static_cast<int>(set.glyphs(glyph).rows(1).size());
    advances[static_cast<std::size_t>(glyph - 1)] = set.glyphs(glyph).advance;
  }
  const int width = median(widths);
  const int advance = median(advances);
  const std::string typical =
      "letters of width " + std::to_string(width) + " and advance " + std::to_string(advance);
  if (const int c = firstWrap(width, advance, set.charSpacing, set.maxCharsPerLine); c != 0) {
    problems.push_back("maxCharsPerLine " + std::to_string(set.maxCharsPerLine) + ": a line of " +
                       typical + " wraps at letter " + std::to_string(c));
  } else if (set.maxCharsPerLine < 999 && advance + set.charSpacing > 0 &&
             firstWrap(width, advance, set.charSpacing, set.maxCharsPerLine + 1) == 0) {
    problems.push_back("maxCharsPerLine " + std::to_string(set.maxCharsPerLine) + ": " +
                       std::to_string(set.maxCharsPerLine + 1) + " " + typical + " still fit");
  }
  if (set.sizeRows != set.glyphHeight || set.sizeColumns != width) {
    problems.push_back("the size shown, " + std::to_string(set.sizeRows) + " x " +
                       std::to_string(set.sizeColumns) + ", is not the cell size " +
                       std::to_string(set.glyphHeight) + " x " + std::to_string(width));
  }
  if (set.maxLinesPerScreen >= 1 && set.maxLinesPerScreen < 7 && set.lineAdvance > 0) {
    const int nextLastRow = 1 + set.maxLinesPerScreen * set.lineAdvance + set.glyphHeight - 1;
    if (nextLastRow <= kLastBandRow) {
      problems.push_back("maxLinesPerScreen " + std::to_string(set.maxLinesPerScreen) +
                         ": one more line still fits above row 24");
    }
  }
}

}  // namespace

std::vector<std::string> ruleProblems(const state::CharacterSet& set) {
  std::vector<std::string> problems;
  checkHeader(set, problems);
  checkWidths(set, problems);
  checkDistinctLetters(set, problems);
  checkSampleGrid(set, problems);
  checkBands(set, problems);
  checkTruthfulHeader(set, problems);
  return problems;
}

}  // namespace fontkit
