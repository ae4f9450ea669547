#include "fontkit/confusable_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

state::Glyph drawn(const std::vector<std::string>& utf8Rows) {
  state::Glyph glyph;
  for (std::size_t k = 0; k < utf8Rows.size(); ++k) {
    glyph.rows(static_cast<int>(k + 1)) = console::fromUtf8(utf8Rows[k]).value();
  }
  glyph.advance = static_cast<std::int16_t>(glyph.rows(1).size());
  return glyph;
}

state::CharacterSet setOfHeight(std::size_t rows) {
  state::CharacterSet set;
  set.glyphHeight = static_cast<std::int16_t>(rows);
  for (int k = 1; k <= static_cast<int>(rows); ++k) set.rowPresent(k) = 1;
  return set;
}

TEST(ConfusablePairsTest, MeasuresHowFarTwoGlyphsLookApart) {
  struct Case {
    const char* name;
    std::vector<std::string> first, second;
    bool tooAlike;
  };
  const std::vector<Case> cases = {
      // Pairs a reader misread, as the sets drew them.
      {"6 and G in thin lines, one stroke apart",
       {"┌───", "├──┐", "└──┘"},
       {"┌───", "│ ─┐", "└──┘"},
       true},
      {"8 and B in double lines", {" ╔═╗ ", "╔╩═╩╗", "╚═══╝"}, {"╔══╗ ", "╠══╩╗", "╚═══╝"}, true},
      {"D and O, two rounded corners apart",
       {"█▀▄░", "█ █▒", "█▄▀▒", "░▒▒▒"},
       {"█▀█░", "█ █▒", "█▄█▒", "░▒▒▒"},
       true},
      {"L and I, a foot one cell longer", {"─▄─ ", " █  ", "─▀──"}, {"─▄─", " █ ", "─▀─"}, true},
      {"V and U, the bottom corners only",
       {"█ █░", "█ █▒", "▀▄▀▒", "░▒▒▒"},
       {"█ █░", "█ █▒", "█▄█▒", "░▒▒▒"},
       true},
      // Where a glyph stands, or how wide it is, does not tell it apart.
      {"the same glyph one column further right", {"█▀█ ", "█▄█ "}, {" █▀█", " █▄█"}, true},
      {"a narrow and a wide O", {"▄▀▀▄", "█  █", "▀▄▄▀"}, {"▄▀▀▀▀▄", "█    █", "▀▄▄▄▄▀"}, true},
      {"comma and period alike", {" ", "▄"}, {" ", "▄"}, true},
      // Light letters in a solid field are read by their light part.
      {"the same hole in two solid fields", {"███", "█ █", "███"}, {"███", "█ █", "███"}, true},
      {"other holes in two solid fields",
       {"█████", "█   █", "█ ███", "█████"},
       {"█████", "███ █", "█   █", "█████"},
       false},
      // Pairs drawn apart.
      {"1 and 7 of mini block", {"▀█", " █", " ▀"}, {"▀▀█", " ▄▀", " ▀ "}, false},
      {"a dotted oval 0 beside a square O", {"▄▀▄", "█■█", " ▀ "}, {"█▀█", "█ █", "▀▀▀"}, false},
      {"comma below a period", {"  ", "▄ ", "▀ "}, {"  ", "▄ ", "  "}, false},
  };
  for (const Case& c : cases) {
    const state::CharacterSet set = setOfHeight(c.first.size());
    const int percent = fontkit::glyphDifference(set, drawn(c.first), drawn(c.second));
    EXPECT_EQ(percent < fontkit::kConfusableLimit, c.tooAlike) << c.name << ": " << percent;
    EXPECT_EQ(percent, fontkit::glyphDifference(set, drawn(c.second), drawn(c.first))) << c.name;
  }
}

TEST(ConfusablePairsTest, NamesThePairAndTheFigure) {
  fontkit::FontSource source;
  source.set = setOfHeight(2);
  for (state::Glyph& glyph : source.set.glyphs) glyph = drawn({"█ █", "███"});
  source.set.glyphs(state::glyphIndex('S')) = drawn({"█▀▀", "▄▄█"});
  source.extraGlyphs['5'] = drawn({"█▀▀", "▄▄█"});
  source.extraGlyphs['9'] = drawn({"█▀█", "▀▀█"});
  const auto verdicts = fontkit::confusableVerdicts(source);
  ASSERT_EQ(verdicts.size(), fontkit::kConfusablePairs.size());
  // The set draws no 0, so that pair is not measured; g is drawn as the set's G.
  EXPECT_EQ(verdicts[0].percent, -1);
  EXPECT_FALSE(verdicts[7].tooAlike());
  EXPECT_GE(verdicts[7].percent, 0);
  const auto problems = fontkit::confusableProblems(source);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(), "glyphs 5 and S differ by 0 %, below the " +
                                  std::to_string(fontkit::kConfusableLimit) +
                                  " % that tells them apart");
}

}  // namespace

// The lower-case pairs count once the set draws a-z, and stand aside while its capitals draw
// them.
TEST(ConfusablePairsTest, TheLowerCasePairsCountWhereTheSetDrawsLowerCase) {
  fontkit::FontSource source;
  source.set = setOfHeight(2);
  for (state::Glyph& glyph : source.set.glyphs) glyph = drawn({"█ █", "███"});
  source.extraGlyphs['0'] = drawn({"▄▀▄", "▀▄▀"});
  const auto verdictOf = [&](char first, char second) {
    for (const fontkit::PairVerdict& verdict : fontkit::confusableVerdicts(source)) {
      if (verdict.pair.first == first && verdict.pair.second == second) return verdict;
    }
    throw std::logic_error("no such pair");
  };
  EXPECT_EQ(verdictOf('o', '0').percent, -1);
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    source.extraGlyphs[letter] = drawn({"▄" + std::string(1, letter) + "▄", "▀▀▀"});
  }
  source.extraGlyphs['o'] = drawn({"▄▀▄", "▀▄▀"});
  EXPECT_TRUE(verdictOf('o', '0').tooAlike());
  EXPECT_FALSE(verdictOf('o', 'O').tooAlike());
  EXPECT_EQ(verdictOf('l', '1').percent, -1);  // no 1 drawn
  const auto problems = fontkit::confusableProblems(source);
  EXPECT_NE(std::find(problems.begin(), problems.end(),
                      "glyphs o and 0 differ by 0 %, below the " +
                          std::to_string(fontkit::kConfusableLimit) + " % that tells them apart"),
            problems.end());
}
