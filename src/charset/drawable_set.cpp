#include "charset/drawable_set.h"

#include "charset/glyph_drawer.h"
#include "charset/glyph_layout.h"
#include "charset/sample_grid.h"

namespace charset {
namespace {

std::string glyphName(int glyph) {
  return glyph < state::kGlyphCount ? "glyph " + std::string(1, static_cast<char>('A' + glyph - 1))
                                    : "glyph " + std::to_string(glyph);
}

std::optional<DrawProblem> rowsProblem(const state::CharacterSet& set) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    // Rows above the height hold what an earlier set left there.
    if (rowPresent(set, k) && k > set.glyphHeight) {
      return DrawProblem{"rowPresent " + std::to_string(k),
                         " marks a row above glyphHeight " + std::to_string(set.glyphHeight)};
    }
  }
  return std::nullopt;
}

// Every text line's band, from row 1 down, lies on the screen.
std::optional<DrawProblem> bandsProblem(const state::CharacterSet& set) {
  int lowest = 0;  // the last present glyph row
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k)) lowest = k;
  }
  if (lowest == 0) return std::nullopt;
  for (int line = 2; line <= set.maxLinesPerScreen; ++line) {
    const std::int64_t top = 1 + std::int64_t{line - 1} * set.lineAdvance;
    const std::int64_t bottom = top + lowest - 1;
    if (top >= 1 && bottom <= kScreenRows) continue;
    return DrawProblem{"lineAdvance", " holds " + std::to_string(set.lineAdvance) + ": line " +
                                          std::to_string(line) + " of " +
                                          std::to_string(set.maxLinesPerScreen) +
                                          " falls on rows " + std::to_string(top) + "-" +
                                          std::to_string(bottom) + ", outside rows 1-25"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<DrawProblem> glyphDrawProblem(const state::CharacterSet& set,
                                            const state::Glyph& glyph, const std::string& name) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (rowPresent(set, k) && rowLength(glyph, k) > kScreenColumns) {
      return DrawProblem{name + " row " + std::to_string(k),
                         " is " + std::to_string(rowLength(glyph, k)) +
                             " wide, wider than the screen's 80 columns"};
    }
  }
  // Named only on a fault: every load of a set checks each of its glyphs.
  const auto advance = [&name] { return name + " advance"; };
  if (glyph.advance < 0) {
    return DrawProblem{advance(), " holds " + std::to_string(glyph.advance) + ", below 0"};
  }
  // The renderer moves a glyph to a new band when its row 1 and advance pass column 79; at
  // column 1 that leaves 78.
  const std::int64_t room = rowLength(glyph, 1) + glyph.advance + 2;
  if (room > kScreenColumns) {
    return DrawProblem{advance(), " holds " + std::to_string(glyph.advance) +
                                      ": with its row 1 of " + std::to_string(rowLength(glyph, 1)) +
                                      " it needs " + std::to_string(room) +
                                      " columns to start a line, the screen has 80"};
  }
  if (glyph.advance + set.charSpacing < 0) {
    return DrawProblem{advance(), " holds " + std::to_string(glyph.advance) +
                                      ": with charSpacing " + std::to_string(set.charSpacing) +
                                      " the glyph after it starts further left"};
  }
  return std::nullopt;
}

std::optional<std::string> sampleGridProblem(const state::CharacterSet& set, int sampleRows,
                                             int sampleColumns) {
  std::optional<std::string> problem;
  layoutSampleGrid(set, sampleRows, sampleColumns, [&](const GlyphPlacement& at) {
    const int glyph = (at.line - 1) * sampleColumns + static_cast<int>(at.index) + 1;
    forEachGlyphRow(set, *at.glyph, at.row, at.column,
                    [&](std::int64_t row, std::int64_t column, std::string_view text) {
                      const auto k = row - at.row + 1;
                      const auto last = column + static_cast<std::int64_t>(text.size()) - 1;
                      if (problem || (row >= kSampleTop && row <= kSampleBottom &&
                                      column >= kSampleLeft && last <= kSampleRight)) {
                        return;
                      }
                      problem = "sample letter " +
                                std::string(1, static_cast<char>('A' + glyph - 1)) + " row " +
                                std::to_string(k) + " falls at row " + std::to_string(row) +
                                ", columns " + std::to_string(column) + "-" + std::to_string(last) +
                                ", outside rows 2-23 and columns 12-79";
                    });
  });
  return problem;
}

std::optional<DrawProblem> setDrawProblem(const state::CharacterSet& set) {
  if (auto problem = rowsProblem(set)) return problem;
  for (int glyph = 1; glyph <= state::kGlyphCount; ++glyph) {
    if (auto problem = glyphDrawProblem(set, set.glyphs(glyph), glyphName(glyph))) return problem;
  }
  if (auto problem = sampleGridProblem(set, set.sampleRows, set.sampleColumns)) {
    return DrawProblem{"sampleColumns", " holds " + std::to_string(set.sampleColumns) + " of " +
                                            std::to_string(set.sampleRows) + " rows: " + *problem};
  }
  return bandsProblem(set);
}

}  // namespace charset
