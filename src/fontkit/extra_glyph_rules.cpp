/*
 * Checks the extra glyphs of a font source and returns what is wrong as sentences, without
 * changing the source or stopping at the first problem. extraGlyphProblems looks at the lower case
 * as a whole, then sends each glyph through checkShape and compares its picture with the set's own
 * glyphs and the other extras. Pictures hold only the rows the set shows, so a difference in a
 * hidden row does not count.
 */
#include "fontkit/extra_glyph_rules.h"

#include <algorithm>
#include <array>

namespace fontkit {
namespace {

// A glyph must start where a line starts: its width plus its advance may reach column 79.
constexpr int kLineRoom = 78;

using Picture = std::array<std::string, state::kMaxGlyphRows>;

// The rows the screen draws; the others never show, so they cannot tell two glyphs apart.
Picture picture(const state::CharacterSet& set, const state::Glyph& glyph) {
  // Hidden rows stay empty strings in every picture, so they compare equal. Shown rows are
  // compared whole, width included: the same ink with one more blank column is another picture.
  Picture rows{};
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (set.rowPresent(k) == 1) rows[static_cast<std::size_t>(k - 1)] = glyph.rows(k);
  }
  return rows;
}

bool hasInk(const Picture& rows) {
  // Character 255 looks blank in code page 437, so it counts as no ink, just as the space does.
  return std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find_first_not_of(" \xff") != std::string::npos;
  });
}

std::string letterName(int glyph) {
  return glyph == state::kGlyphCount
             ? "the blank glyph"
             : "letter " + std::string(1, static_cast<char>('A' + glyph - 1));
}

void checkShape(const state::CharacterSet& set, char character, const state::Glyph& glyph,
                std::vector<std::string>& problems) {
  const std::string name = "glyph " + std::string(1, character);
  const int height = std::clamp<int>(set.glyphHeight, 0, state::kMaxGlyphRows);
  // Row 1 sets the width that the other rows and the advance are measured against.
  const int width = static_cast<int>(glyph.rows(1).size());
  for (int k = 2; k <= height; ++k) {
    if (glyph.rows(k).size() != glyph.rows(1).size()) {
      problems.push_back(name + " row " + std::to_string(k) + " is not as wide as its row 1");
    }
  }
  if (glyph.advance != width) {
    problems.push_back(name + ": advance " + std::to_string(glyph.advance) + ", but its rows are " +
                       std::to_string(width) + " wide");
  }
  // When the advance equals the width, 39 columns is the widest that passes: 39 + 39 is 78, while
  // 40 + 40 is 80 and is refused.
  if (width + glyph.advance > kLineRoom) {
    problems.push_back(name + ": width " + std::to_string(width) + " and advance " +
                       std::to_string(glyph.advance) + " leave no room to start a line");
  }
  if (!hasInk(picture(set, glyph))) problems.push_back(name + " draws nothing");
}

}  // namespace

std::vector<std::string> extraGlyphProblems(const FontSource& source) {
  const state::CharacterSet& set = source.set;
  std::vector<std::string> problems;
  // Half a lower case would draw some words in two cases.
  std::string missingLower;
  int lowerDrawn = 0;
  for (char letter : state::kLowerCase) {
    if (source.extraGlyphs.contains(letter)) {
      ++lowerDrawn;
    } else {
      missingLower += (missingLower.empty() ? "" : " ") + std::string(1, letter);
    }
  }
  // None drawn is allowed, and so is the full alphabet; 25 letters without q gives a problem that
  // names q.
  if (lowerDrawn > 0 && lowerDrawn < state::kLowerCaseCount) {
    problems.push_back("lower case: a-z are drawn all or none, and " + missingLower + " are not");
  }
  for (auto it = source.extraGlyphs.begin(); it != source.extraGlyphs.end(); ++it) {
    const auto& [character, glyph] = *it;
    checkShape(set, character, glyph, problems);
    const Picture own = picture(set, glyph);
    const std::string name = "glyph " + std::string(1, character);
    for (int other = 1; other <= state::kGlyphCount; ++other) {
      if (own == picture(set, set.glyphs(other))) {
        problems.push_back(name + " draws the same picture as " + letterName(other));
      }
    }
    // Starting after the current glyph reports each pair once and keeps a glyph from being
    // compared with itself.
    for (auto later = std::next(it); later != source.extraGlyphs.end(); ++later) {
      if (own == picture(set, later->second)) {
        problems.push_back("glyphs " + std::string(1, character) + " and " +
                           std::string(1, later->first) + " draw the same picture");
      }
    }
  }
  return problems;
}

}  // namespace fontkit
