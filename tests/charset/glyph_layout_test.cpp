// The one layout of big letters, at the edges of its limits.
#include "charset/glyph_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/set_shape.h"

namespace {

// One row: every glyph `width` columns wide with this advance, but "I" one column with advance 1.
state::CharacterSet setOf(int width, int advance, int charSpacing) {
  state::CharacterSet set = testsupport::makeSet({.letters = testsupport::Letters::blocks,
                                                  .glyphHeight = 1,
                                                  .lineAdvance = 8,
                                                  .charSpacing = charSpacing,
                                                  .width = width,
                                                  .advance = advance});
  set.glyphs(9).rows(1) = "I";
  set.glyphs(9).advance = 1;
  return set;
}

charset::LayoutLimits limitsOf(charset::Overflow overflow, int edge,
                               charset::AfterWrap whenWrapped = charset::AfterWrap::goOn) {
  charset::LayoutLimits limits;
  limits.overflow = overflow;
  limits.edge = edge;
  limits.whenWrapped = whenWrapped;
  return limits;
}

using charset::AfterWrap;
using charset::Overflow;

struct PlacementCase {
  const char* name;
  state::CharacterSet set;
  std::vector<std::string> lines;
  int offset;
  charset::LayoutLimits limits;
  std::string placements;  // row:column of each glyph; empty: not looked at
  int placed;
  bool wrapped;
  std::size_t firstWrapIndex;
};
const std::string kAlphabet(26, 'A');
const std::string kEight = "AAAAAAAA";
const std::string kWrappedEighth = "1:1 1:11 1:21 1:31 1:41 1:51 1:61 9:1";
const PlacementCase kPlacementCases[] = {
    {"the eighth glyph of nine columns wraps before it is drawn",
     setOf(9, 9, 1),
     {kEight},
     0,
     limitsOf(Overflow::wrap, 79),
     kWrappedEighth,
     8,
     true,
     7},
    {"the offset moves glyphs, not the wrap",
     setOf(9, 9, 1),
     {kEight},
     5,
     limitsOf(Overflow::wrap, 79),
     "1:6 1:16 1:26 1:36 1:46 1:56 1:66 9:6",
     8,
     true,
     7},
    {"a column of 79 moves the next glyph",
     setOf(0, 3, 0),
     {kAlphabet + "A"},
     0,
     limitsOf(Overflow::wrap, 79),
     "",
     27,
     true,
     26},
    {"but never after the last",
     setOf(0, 3, 0),
     {kAlphabet},
     0,
     limitsOf(Overflow::wrap, 79),
     "",
     26,
     false,
     0},
    {"stop at once: enough to learn what fits",
     setOf(9, 9, 1),
     {kEight, "A"},
     0,
     limitsOf(Overflow::wrap, 79, AfterWrap::stopAtOnce),
     "1:1 1:11 1:21 1:31 1:41 1:51 1:61",
     7,
     true,
     7},
    {"stop after the line that wrapped",
     setOf(9, 9, 1),
     {kEight, "A"},
     0,
     limitsOf(Overflow::wrap, 79, AfterWrap::stopAfterLine),
     kWrappedEighth,
     8,
     true,
     7},
    {"an empty line moves the next band down",
     setOf(9, 9, 1),
     {"A", "", "A"},
     0,
     limitsOf(Overflow::wrap, 79),
     "1:1 17:1",
     2,
     false,
     0},
    {"stop: the glyph past column 80 ends the line",
     setOf(9, 9, 1),
     {kEight, "A"},
     2,
     limitsOf(Overflow::stop, 80),
     "1:3 1:13 1:23 1:33 1:43 1:53 1:63 9:3",
     8,
     false,
     0},
    {"stop: one-column glyphs fill all 80",
     setOf(1, 1, 0),
     {std::string(85, 'I')},
     0,
     limitsOf(Overflow::stop, 80),
     "",
     80,
     false,
     0},
    {"ignore: glyphs go on past the edge",
     setOf(9, 9, 1),
     {"AAAAAAAAAA"},
     0,
     limitsOf(Overflow::ignore, 80),
     "1:1 1:11 1:21 1:31 1:41 1:51 1:61 1:71 1:81 1:91",
     10,
     false,
     0},
};

TEST(GlyphLayout, PlacesGlyphsWithinEachLimit) {
  for (const PlacementCase& c : kPlacementCases) {
    SCOPED_TRACE(c.name);
    std::vector<charset::LayoutLine> lines;
    for (const std::string& text : c.lines) lines.push_back({text, c.offset});
    std::string placements;
    const charset::LayoutFacts facts = charset::layoutLines(
        charset::GlyphLookup(c.set), lines, c.limits, [&](const charset::GlyphPlacement& at) {
          placements += (placements.empty() ? "" : " ") + std::to_string(at.row) + ":" +
                        std::to_string(at.column);
        });
    if (!c.placements.empty()) {
      EXPECT_EQ(placements, c.placements);
    }
    EXPECT_EQ(facts.placed, c.placed);
    EXPECT_EQ(facts.wrapped, c.wrapped);
    EXPECT_EQ(facts.firstWrapIndex, c.firstWrapIndex);
  }
}

}  // namespace
