// The text entry screen with the digits and punctuation of the extension: what its fields take,
// how its legend names them, and the width estimate by their own glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/glyph_lookup.h"
#include "console/keys.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "text/text_entry.h"

namespace {

namespace scan = console::scan;
using testsupport::SetShape;

// Block letters five wide; its font source draws all 29 marks besides (a digit three cells of
// itself, a mark one, the full stop two).
const SetShape kShape = {.letters = testsupport::Letters::blocks,
                         .glyphHeight = 3,
                         .maxCharsPerLine = 40,
                         .maxLinesPerScreen = 2,
                         .width = 5,
                         .advance = 5,
                         .extraCharacters = std::string(state::kExtraCharacters)};

class ExtraCharactersTest : public testsupport::ConsoleTest {
 protected:
  fontkit::FontSource source = testsupport::testSource(kShape);
  const state::CharacterSet& set = source.set;
  state::TextLayout text;

  charset::GlyphLookup withExtras() const {
    charset::GlyphLookup lookup(set);
    for (const auto& [ch, glyph] : source.extraGlyphs) lookup.assign(ch, glyph);
    return lookup;
  }
  std::string typedAndStored(std::string_view typed, bool extras) {
    text = {};
    keys(typed);
    key(scan::f10);
    text::enterText(con, palette, modes, withExtras(), text, {.extras = extras});
    return text.lines(1);
  }
};

TEST_F(ExtraCharactersTest, WhatTheFieldsTake) {
  struct FilterCase {
    const char* name;
    std::string typed;
    std::string withExtras;
    std::string lettersOnly;
  };
  const std::vector<FilterCase> cases = {
      {"digits", "A1B2 90", "A1B2 90", "AB"},
      {"every mark", ".,!?'\"-+=:;/()&#@*%", ".,!?'\"-+=:;/()&#@*%", ""},
      {"lower case still as capitals", "happy 2027!", "HAPPY 2027!", "HAPPY"},
      {"other marks refused either way", "A$^_~<>[]{}|\\`B", "AB", "AB"},
      {"code page 437 beyond ASCII refused", "A\x9c\xe1", "A", "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(typedAndStored(c.typed, true), c.withExtras);
    EXPECT_EQ(typedAndStored(c.typed, false), c.lettersOnly);
  }
}

TEST_F(ExtraCharactersTest, TheLegendNamesTheMarksOneByOne) {
  backend.recordWaits = true;
  text.lines(1) = "AB 12!";
  keys("\x1b");
  text::enterText(con, palette, modes, withExtras(), text, {.extras = true});
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.at(0), "text", "text_entry_extras"));
}

TEST_F(ExtraCharactersTest, AMissingExtensionIsSaidUnderTheLettersLegend) {
  keys("\x1b");
  text::enterText(con, palette, modes, set, text, {.unavailable = "No digits: none here"});
  EXPECT_EQ(cells(11, 28, 50), "Letters and Spaces ONLY");
  EXPECT_EQ(row(12),
            "│" + std::string(28, ' ') + "No digits: none here" + std::string(30, ' ') + "│");
}

TEST_F(ExtraCharactersTest, TheWidthEstimateTakesTheirOwnGlyphs) {
  struct WidthCase {
    const char* name;
    std::string line;
    int withExtras;
    int lettersOnly;  // each of them the blank glyph: 5 + 5
  };
  const std::vector<WidthCase> cases = {
      {"a digit: row 1 and advance of 3", "1", 6, 10},
      {"the full stop: a blank row 1 of 2 counts", ".", 4, 10},
      {"letters and marks, one column between", "A1!", 10 + 6 + 2 + 2, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text.lines(1) = c.line;
    EXPECT_EQ(text::longestLineWidth(withExtras(), text), c.withExtras);
    EXPECT_EQ(text::longestLineWidth(set, text), c.lettersOnly);
  }
}

TEST_F(ExtraCharactersTest, F10ChecksTheLineByTheirOwnAdvances) {
  // A digit takes 4 columns with its spacing, the blank glyph 6: fifteen digits fit the
  // renderer's 79 by their own glyphs and wrap as blanks; twenty wrap either way.
  struct F10Case {
    const char* name;
    std::string line;
    bool extras;
    bool refused;
  };
  const std::vector<F10Case> cases = {
      {"fifteen digits fit", std::string(15, '1'), true, false},
      {"twenty digits wrap", std::string(20, '1'), true, true},
      {"fifteen blank glyphs wrap", std::string(15, '1'), false, true},
  };
  backend.recordWaits = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    backend.waits.clear();
    text = {};
    text.lines(1) = c.line;
    key(scan::f10);
    pause();
    keys("k\x1b");  // dismisses the long-line error, then leaves
    if (c.extras) {
      text::enterText(con, palette, modes, withExtras(), text, {.extras = true});
    } else {
      text::enterText(con, palette, modes, set, text);
    }
    bool longLine = false;
    for (const auto& screen : backend.waits) {
      longLine = longLine || screen.rowText(25).starts_with("Error: Long line(s)");
    }
    EXPECT_EQ(longLine, c.refused);
    while (keysUnread() > 0) con.nextKey();
  }
}

}  // namespace
