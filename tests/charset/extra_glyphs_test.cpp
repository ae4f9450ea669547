// The digits and punctuation of a font source: how they are written and the rules they keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fontkit/datafile_writer.h"
#include "fontkit/extra_glyph_rules.h"
#include "fontkit/font_source.h"
#include "support/set_shape.h"

namespace {

// Set 3 of the test fonts (three rows, letters four wide) with the given glyph lines after it.
std::string withExtras(const std::string& extras) {
  return testsupport::fontText({.setNumber = 3}) + extras;
}

const std::string kHash = "\nglyph # 3\n|▄█▄|\n|▀█▀|\n|   |\n";
const std::string kQuote = "\nglyph \" 2\n|▌▌|\n|  |\n|  |\n";

TEST(ExtraGlyphSourceTest, AGlyphLineNamesTheCharacterAsItIs) {
  const std::string text =
      withExtras(kHash + "# a comment, as ever\n" + kQuote + "\nglyph , 1\n| |\n|▄|\n|▀|\n");
  const fontkit::FontSource source = fontkit::parseFontSource(text, "03-test.txt");
  ASSERT_EQ(source.extraGlyphs.size(), 3u);
  EXPECT_EQ(source.extraGlyphs.at('#').rows(1), "\xdc\xdb\xdc");
  EXPECT_EQ(source.extraGlyphs.at('#').rows(3), "   ");
  EXPECT_EQ(source.extraGlyphs.at('#').advance, 3);
  EXPECT_EQ(source.extraGlyphs.at('"').rows(1), "\xdd\xdd");
  EXPECT_EQ(source.extraGlyphs.at(',').rows(2), "\xdc");
  // The record holds the letters and the blank only, byte for byte as without them.
  EXPECT_EQ(fontkit::encodeRecord(source.set),
            fontkit::encodeRecord(testsupport::testSource({.setNumber = 3}).set));
}

TEST(ExtraGlyphSourceTest, AFaultyGlyphLineIsNamed) {
  struct Case {
    const char* name;
    std::string extras;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a letter", "\nglyph A 4\n|A  |\n|A  |\n|A  |\n", "glyph \"A\" is not one of 0123456789"},
      {"a character outside the 29", "\nglyph $ 1\n|$|\n|$|\n|$|\n", "glyph \"$\" is not one of"},
      {"two characters", "\nglyph 12 1\n|1|\n|1|\n|1|\n", "glyph \"12\" is not one of"},
      {"no advance", "\nglyph #\n|#|\n|#|\n|#|\n",
       "glyph: expected a digit, punctuation mark or lower-case letter and its advance"},
      {"an advance that is no number", "\nglyph # x\n|#|\n|#|\n|#|\n",
       "glyph #: advance \"x\" is not a 16-bit integer"},
      {"a glyph given twice", kHash + kHash, "glyph # given twice"},
      {"a row of another width", "\nglyph - 2\n|  |\n|▀▀|\n| |\n",
       "glyph - row 3 is 1 wide, row 1 is 2"},
      {"a double quote in a row", "\nglyph \" 1\n|\"|\n| |\n| |\n",
       "glyph \" row 1: a row may not hold the double quote"},
      {"too few rows", "\nglyph . 1\n| |\n| |\n", "glyph . has too few rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      fontkit::parseFontSource(withExtras(c.extras), "x.txt");
      ADD_FAILURE() << "parsed without complaint";
    } catch (const fontkit::FontSourceError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// a-z as glyph lines, each a column of its own letter.
std::string lowerCase() {
  std::string text;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string row = "|" + std::string(1, letter) + "|\n";
    text += "\nglyph " + std::string(1, letter) + " 1\n" + row + row + row;
  }
  return text;
}

// The builder refuses a set whose extra glyphs break a rule; the letters' rules stay as they are.
TEST(ExtraGlyphRulesTest, RefusesGlyphsThatLieOrLookLikeAnother) {
  struct Case {
    const char* name;
    std::string extras;
    std::function<void(fontkit::FontSource&)> change;
    std::string problem;  // empty: the glyphs are sound
  };
  const auto none = [](fontkit::FontSource&) {};
  const std::vector<Case> cases = {
      {"sound glyphs", kHash + kQuote, none, ""},
      {"an advance wider than the rows", "\nglyph ! 2\n|█|\n|█|\n|▄|\n", none,
       "set 3: glyph !: advance 2, but its rows are 1 wide"},
      {"an advance narrower than the rows", "\nglyph ! 1\n|██|\n|██|\n|▄▄|\n", none,
       "set 3: glyph !: advance 1, but its rows are 2 wide"},
      {"rows of two widths", kHash,
       [](fontkit::FontSource& s) { s.extraGlyphs['#'].rows(2) = "\xdb"; },
       "set 3: glyph # row 2 is not as wide as its row 1"},
      {"no room to start a line",
       "\nglyph - 40\n|" + std::string(40, ' ') + "|\n|" + std::string(40, '=') + "|\n|" +
           std::string(40, ' ') + "|\n",
       none, "set 3: glyph -: width 40 and advance 40 leave no room to start a line"},
      {"nothing drawn", "\nglyph . 1\n| |\n| |\n| |\n", none, "set 3: glyph . draws nothing"},
      {"ink only in a row not drawn", "\nglyph . 1\n| |\n| |\n|▄|\n",
       [](fontkit::FontSource& s) { s.set.rowPresent(3) = 0; }, "set 3: glyph . draws nothing"},
      {"a zero drawn as the letter O", "\nglyph 0 4\n|O031|\n|O032|\n|O033|\n", none,
       "set 3: glyph 0 draws the same picture as letter O"},
      {"a glyph drawn as the blank glyph of a shaded ground",
       "\nglyph - 4\n|░░░░|\n|░░░░|\n|░░░░|\n",
       [](fontkit::FontSource& s) {
         for (int k = 1; k <= 3; ++k) s.set.glyphs(27).rows(k) = "\xb0\xb0\xb0\xb0";
       },
       "set 3: glyph - draws the same picture as the blank glyph"},
      {"two glyphs alike", "\nglyph ( 1\n|█|\n|█|\n|█|\n\nglyph ) 1\n|█|\n|█|\n|█|\n", none,
       "set 3: glyphs ( and ) draw the same picture"},
      {"a lower case", lowerCase(), none, ""},
      {"half a lower case", lowerCase().substr(0, lowerCase().find("glyph x")), none,
       "set 3: lower case: a-z are drawn all or none, and x y z are not"},
      {"o drawn as its capital", lowerCase(),
       [](fontkit::FontSource& s) { s.extraGlyphs['o'] = s.set.glyphs(state::glyphIndex('O')); },
       "set 3: glyph o draws the same picture as letter O"},
      {"l drawn as the digit 1", lowerCase() + "\nglyph 1 1\n|l|\n|l|\n|l|\n", none,
       "set 3: glyphs 1 and l draw the same picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fontkit::FontSource source = fontkit::parseFontSource(withExtras(c.extras), "03-test.txt");
    c.change(source);
    const fontkit::BuiltSet built = fontkit::buildSet(source, 3);
    if (c.problem.empty()) {
      EXPECT_TRUE(built.problems.empty()) << built.problems.front();
      continue;
    }
    EXPECT_EQ(built.problems, std::vector<std::string>{c.problem});
  }
}

}  // namespace
