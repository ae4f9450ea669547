// The breaking of a line into bands, on small made sets so that redrawing a real font never
// breaks them: the fitting length and the bands.
#include "charset/band_breaking.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/band_sets.h"

namespace {

using testsupport::kNines;
using testsupport::longRowA;

// The cases fix a simple sum for the set kNines: one letter needs 20 columns and two need 30, so n
// letters need 10n + 10. Seven need 80 and fit 80 columns, while an eighth would need 90.
TEST(BandBreaking, FittingLengthIsTheRendererWrapAndTheRowsWithinTheWidth) {
  const state::CharacterSet longA = longRowA();
  struct Case {
    const char* name;
    // A reference, so a set named here must outlive the table; that is why longA is a local
    // declared before it.
    const state::CharacterSet& set;
    std::string text;
    std::int64_t width;
    std::size_t fits;
  };
  const Case cases[] = {
      {"nothing", kNines, "", 80, 0},
      {"seven on 80 columns", kNines, "ABCDEFGHIJ", 80, 7},
      {"the first glyph needs 20 columns", kNines, "A", 20, 1},
      {"one column less and it fits none", kNines, "A", 19, 0},
      {"two need 30", kNines, "AB", 30, 2},
      {"at 29 the second wraps", kNines, "AB", 29, 1},
      {"the whole text when it fits", kNines, "AB", 1000, 2},
      {"a long lower row must end within the width", longA, "BA", 21, 1},
      {"and fits where it does", longA, "BA", 22, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(charset::fittingLength(charset::GlyphLookup(c.set), c.text, c.width), c.fits);
  }
}

// Holds its text as a string of its own, and the defaulted comparison lets whole vectors of bands
// be compared at once.
struct Band {
  std::string text;
  std::int64_t offset;
  bool operator==(const Band&) const = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Band.
void PrintTo(const Band& band, std::ostream* out) {
  *out << '"' << band.text << "\" at " << band.offset;
}

// The offset is taken from the width before letters are fitted: width 40 with offset 10 leaves 30,
// room for two letters. In a centred band it counts by half: offset 20 moves A from 35 to 45, as
// it also takes 20 columns from the room.
TEST(BandBreaking, BandsBreakBetweenWordsAndLongWordsBetweenLetters) {
  struct Case {
    const char* name;
    std::string line;
    charset::BandShape shape;
    std::vector<Band> bands;
    // True only where a word was split between letters, by the width or by the letter limit; a
    // break at a blank leaves it false.
    bool brokenWord;
  };
  const Case cases[] = {
      {"one band", "AB", {.width = 30}, {{"AB", 0}}, false},
      {"words go whole, the blank between them with them",
       "AB CD",
       {.width = 30},
       {{"AB", 0}, {"CD", 0}},
       false},
      {"blanks at a break go", "AB   CD", {.width = 30}, {{"AB", 0}, {"CD", 0}}, false},
      {"a word too long breaks where it stops fitting",
       "ABCDE",
       {.width = 30},
       {{"AB", 0}, {"CD", 0}, {"E", 0}},
       true},
      {"the offset takes columns and moves every band",
       "AB CD",
       {.width = 40, .offset = 10},
       {{"AB", 10}, {"CD", 10}},
       false},
      {"the letter limit", "ABC", {.width = 80, .letterLimit = 2}, {{"AB", 0}, {"C", 0}}, true},
      {"an empty line is one empty band", "", {.width = 80}, {{"", 0}}, false},
      {"centred: half the room left of the drawn width", "A", {.center = true}, {{"A", 35}}, false},
      {"centred lines lose their leading blanks", "  A", {.center = true}, {{"A", 35}}, false},
      {"centred right of the offset", "A", {.offset = 20, .center = true}, {{"A", 45}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Band> got;
    const bool broken = charset::breakIntoBands(
        charset::GlyphLookup(kNines), c.line, c.shape, [&](const charset::LayoutLine& band) {
          got.push_back({std::string(band.text), band.offset});
        });
    EXPECT_EQ(got, c.bands);
    EXPECT_EQ(broken, c.brokenWord);
  }
}

}  // namespace
