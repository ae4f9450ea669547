#include "fontkit/set_likeness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A set whose every glyph is the given drawing, '#' standing for the ink character.
fontkit::FontSource drawnSource(const std::string& name, const std::vector<std::string>& rows,
                                char ink) {
  fontkit::FontSource source;
  source.name = name;
  state::CharacterSet& set = source.set;
  set.glyphHeight = static_cast<std::int16_t>(rows.size());
  for (int k = 1; k <= static_cast<int>(rows.size()); ++k) set.rowPresent(k) = 1;
  for (state::Glyph& glyph : set.glyphs) {
    for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
      std::string row = rows[static_cast<std::size_t>(k - 1)];
      for (char& cell : row) cell = cell == '#' ? ink : ' ';
      glyph.rows(k) = row;
    }
  }
  return source;
}

constexpr char kBlock = '\xdb', kShade = '\xb2';

TEST(SetLikenessTest, RefusesSetsOfTheSameLetterShapes) {
  struct Case {
    const char* name;
    std::vector<std::string> first;
    char firstInk;
    std::vector<std::string> second;
    char secondInk;
    int percent;
    std::string problem;  // empty: the two sets may both be shipped
  };
  const std::vector<Case> cases = {
      {"the same skeleton in other characters",
       {"## ", "# #", "## "},
       kBlock,
       {"## ", "# #", "## "},
       kShade,
       100,
       "sets 3 (Round) and 8 (Square) draw the same letter shapes, only in other characters or "
       "places (mean overlap 100 %)"},
      {"the same skeleton placed lower and further right",
       {"## ", "# #", "## "},
       kBlock,
       {"    ", " ## ", " # #", " ## "},
       kBlock,
       100,
       "draw the same letter shapes"},
      {"the same letters",
       {"##", "##"},
       kBlock,
       {"##", "##"},
       kBlock,
       100,
       "sets 3 (Round) and 8 (Square) draw the same letters (mean overlap 100 %)"},
      {"90 % overlap",
       {"#####", "#####"},
       kBlock,
       {"#####", "#### "},
       kBlock,
       90,
       "sets 3 (Round) and 8 (Square) look alike: their letters overlap 90 % on average over A-Z, "
       "the limit is below 90 %"},
      {"just under 90 %", {"#####", "#### "}, kBlock, {"#####", "###  "}, kBlock, 88, ""},
      {"distinct sets", {"#####", "     ", "     "}, kBlock, {"#", "#", "#"}, kBlock, 14, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fontkit::FontSource first = drawnSource("Round", c.first, c.firstInk);
    const fontkit::FontSource second = drawnSource("Square", c.second, c.secondInk);
    const fontkit::LikePair pair{
        {3, &first}, {8, &second}, fontkit::setLikeness(first.set, second.set)};
    EXPECT_EQ(pair.likeness.percent, c.percent);
    const auto problem = fontkit::likenessProblem(pair);
    if (c.problem.empty()) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem);
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

TEST(SetLikenessTest, ListsThePairsFromAFigureOnMostAlikeFirst) {
  const fontkit::FontSource bar = drawnSource("Bar", {"#####", "     "}, kBlock);
  const fontkit::FontSource thick = drawnSource("Thick", {"#####", "#### "}, kBlock);
  const fontkit::FontSource full = drawnSource("Full", {"#####", "#####"}, kBlock);
  const std::vector<fontkit::NumberedSource> sets = {{1, &bar}, {2, &thick}, {3, &full}};
  std::vector<std::string> lines;
  for (const fontkit::LikePair& pair : fontkit::likePairs(sets, 50)) {
    lines.push_back(fontkit::describePair(pair));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "sets 2 (Thick) and 3 (Full): 90 %, 0 of 26 letter shapes equal",
                       "sets 1 (Bar) and 2 (Thick): 55 %, 0 of 26 letter shapes equal",
                       "sets 1 (Bar) and 3 (Full): 50 %, 0 of 26 letter shapes equal",
                   }));
  EXPECT_EQ(fontkit::likenessProblems(sets).size(), 1u);
}

}  // namespace
