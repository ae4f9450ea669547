#include "text/render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "text/preview.h"
#include "text/text_lines.h"

namespace {

using testsupport::blockRow;
using testsupport::makeSet;
using testsupport::SetShape;
using text::RenderMode;
constexpr auto blocks = testsupport::Letters::blocks;

constexpr const char* kLongLine =
    "Error: Long line(s), edit/adjust characters.                     Press <Esc> ";

struct Placed {
  int row;
  int column;
  char mark;
};

struct LayoutCase {
  const char* name;
  SetShape shape;
  std::vector<std::string> lines;
  std::vector<int> offsets;
  std::vector<Placed> glyphs;  // where glyph row 1 of each listed glyph must stand
  bool longLineFound;
};

class RenderTest : public testsupport::ConsoleTest {
 protected:
  state::CharacterSet set;
  state::TextLayout text;

  void setText(const std::vector<std::string>& lines, const std::vector<int>& offsets = {}) {
    for (std::size_t i = 0; i < lines.size(); ++i) text.lines(static_cast<int>(i) + 1) = lines[i];
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      text.offsets(static_cast<int>(i) + 1) = offsets[i];
    }
  }
};

// Row 1 of 9 columns, advance 9, spacing 1, bands 8 rows apart.
const SetShape kExample{.letters = blocks};
// Column 79 after one glyph.
const SetShape kTallGap{.letters = blocks, .charSpacing = 77, .width = 1, .advance = 1};
const SetShape kWide{.letters = blocks, .width = 70, .advance = 9};

const std::vector<LayoutCase> kLayoutCases = {
    {"worked example: starts 1, 11 ... 61, the eighth wraps to row 9",
     kExample,
     {"ABCDEFGH"},
     {},
     {{1, 1, 'A'},
      {1, 11, 'B'},
      {1, 21, 'C'},
      {1, 31, 'D'},
      {1, 41, 'E'},
      {1, 51, 'F'},
      {1, 61, 'G'},
      {9, 1, 'H'},
      {17, 1, ' '}},
     true},
    {"seven glyphs fit; the next line starts one band lower",
     kExample,
     {"ABCDEFG", "H"},
     {},
     {{1, 61, 'G'}, {9, 1, 'H'}},
     false},
    {"post-advance test wraps when more characters follow",
     kTallGap,
     {"AB", "C"},
     {},
     {{1, 1, 'A'}, {9, 1, 'B'}, {17, 1, 'C'}},
     true},
    {"post-advance test never after the last character",
     kTallGap,
     {"A", "C"},
     {},
     {{1, 1, 'A'}, {9, 1, 'C'}},
     false},
    {"an empty line moves the next one down",
     kExample,
     {"A", "", "B"},
     {},
     {{1, 1, 'A'}, {17, 1, 'B'}},
     false},
    {"blanks and other characters are glyph 27",
     kExample,
     {"A a-"},
     {},
     {{1, 1, 'A'}, {1, 11, '#'}, {1, 21, '#'}, {1, 31, '#'}},
     false},
    {"an offset moves the glyphs but not the wraps",
     kExample,
     {"ABCDEFGH", "I"},
     {5, 2},
     {{1, 6, 'A'}, {1, 66, 'G'}, {9, 6, 'H'}, {17, 3, 'I'}},
     true},
    {"a glyph too wide wraps even as the first character",
     kWide,
     {"A"},
     {},
     {{1, 1, ' '}, {9, 1, 'A'}},
     true},
    {"a line beyond maxCharsPerLine is cut",
     SetShape{.letters = blocks, .maxCharsPerLine = 2},
     {"ABC"},
     {},
     {{1, 1, 'A'}, {1, 11, 'B'}, {1, 21, ' '}},
     false},
    {"lines beyond maxLinesPerScreen are not drawn",
     SetShape{.letters = blocks, .maxLinesPerScreen = 1},
     {"A", "B"},
     {},
     {{1, 1, 'A'}, {9, 1, ' '}},
     false},
};

TEST_F(RenderTest, PlacesGlyphsAndWrapsByTheLayoutRule) {
  for (const auto& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    text = {};
    set = makeSet(c.shape);
    setText(c.lines, c.offsets);
    EXPECT_EQ(text::renderText(con, set, text, RenderMode::silent), c.longLineFound);
    for (const auto& g : c.glyphs) {
      const int width = g.mark == ' ' ? 1 : c.shape.width;
      EXPECT_EQ(cells(g.row, g.column, g.column + width - 1), blockRow(g.mark, width))
          << "at row " << g.row << ", column " << g.column;
    }
  }
}

TEST_F(RenderTest, CutLinesStayCut) {
  set = makeSet({.letters = blocks, .maxCharsPerLine = 3, .maxLinesPerScreen = 2});
  setText({"ABCDE", "FGHIJ", "KLMNOP"});
  text::cutText(set, text);
  EXPECT_EQ(text.lines(1), "ABC");
  EXPECT_EQ(text.lines(2), "FGH");
  EXPECT_EQ(text.lines(3), "KLMNOP");  // not shown, not cut
}

TEST_F(RenderTest, EveryRowOfAGlyphIsDrawnFromItsBandRow) {
  SetShape shape{.letters = blocks, .glyphHeight = 3, .lineAdvance = 4, .width = 2, .advance = 2};
  set = makeSet(shape);
  set.rowPresent(2) = 0;  // an absent row leaves its screen row alone
  set.glyphs(1).rows(3) = "zz";
  setText({"A", "A"});
  text::renderText(con, set, text, RenderMode::silent);
  EXPECT_EQ(cells(1, 1, 3), "AA ");
  EXPECT_EQ(cells(2, 1, 2), "  ");
  EXPECT_EQ(cells(3, 1, 2), "zz");
  EXPECT_EQ(cells(5, 1, 2), "AA");
  EXPECT_EQ(cells(7, 1, 2), "zz");
  EXPECT_EQ(colorsAt(1, 1), (console::ColorPair{7, 0}));
}

TEST_F(RenderTest, AGlyphRowOnRow24ScrollsWhatWasDrawn) {
  set = makeSet({.letters = blocks, .maxLinesPerScreen = 2, .lineAdvance = 23});
  setText({"A", "B"});
  text::renderText(con, set, text, RenderMode::silent);
  // "B" went to row 24; its line end moved everything up one row, "A" off the top.
  EXPECT_EQ(cells(23, 1, 9), blockRow('B', 9));
  EXPECT_EQ(row(1), std::string(80, ' '));
  EXPECT_EQ(row(24), std::string(80, ' '));
}

TEST_F(RenderTest, AGlyphRowThatDoesNotFitStartsOnTheNextRow) {
  set = makeSet({.letters = blocks});
  setText({"A"}, {75});
  text::renderText(con, set, text, RenderMode::silent);
  EXPECT_EQ(cells(1, 76, 80), "     ");
  EXPECT_EQ(cells(2, 1, 9), blockRow('A', 9));
}

TEST_F(RenderTest, EndsByMode) {
  struct EndCase {
    const char* name;
    RenderMode mode;
    bool wraps;
    std::string row25;  // "" when row 25 stays blank
    bool waitsForKey;
    const char* golden = nullptr;  // of the screen at the key
  };
  const std::string bar = std::string(34, ' ') + "Press Key " + std::string(36, ' ');
  const std::vector<EndCase> cases = {
      {"preview", RenderMode::preview, false, bar, true, "preview"},
      {"preview with a long line", RenderMode::preview, true, kLongLine, true, "long_line"},
      {"long-line check, no long line", RenderMode::longLineCheck, false, "", false},
      {"long-line check with a long line", RenderMode::longLineCheck, true, kLongLine, true},
      {"silent", RenderMode::silent, false, "", false},
      {"silent with a long line", RenderMode::silent, true, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    backend.beeps = 0;
    set = makeSet({.letters = blocks});
    setText({c.wraps ? "ABCDEFGH" : "ABC"});
    if (c.waitsForKey) {
      backend.pushText("xy");  // typed ahead: dropped before the wait
      backend.pushPause();
      backend.pushText("z");
    }
    con.showCursor();
    EXPECT_EQ(text::renderText(con, set, text, c.mode), c.wraps);
    if (c.golden) {
      EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "text", c.golden));
    }
    EXPECT_EQ(backend.keysLeft(), 0u);
    const std::string expected25 = c.row25 + std::string(80 - c.row25.size(), ' ');
    EXPECT_EQ(row(25), expected25);
    EXPECT_EQ(backend.beeps, c.wraps && c.mode != RenderMode::silent ? 1 : 0);
    EXPECT_EQ(cells(1, 1, 9), blockRow('A', 9));  // the drawing stays on the screen
    // After a key the cursor is hidden; without one its visibility is left as it was.
    EXPECT_EQ(con.screen().cursor.visible, !c.waitsForKey);
    EXPECT_EQ(con.screen().foreground, 7);
    EXPECT_EQ(con.screen().background, 0);
  }
}

TEST_F(RenderTest, PreviewBarIsBlackOnGrey) {
  set = makeSet({.letters = blocks});
  setText({"A"});
  backend.pushPause();
  backend.pushText("k");
  text::previewText(con, set, text);
  EXPECT_EQ(colorsAt(25, 1), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(25, 80), (console::ColorPair{0, 7}));
  EXPECT_EQ(con.screen().cursor.row, 25);
  EXPECT_EQ(con.screen().cursor.column, 45);
}

TEST_F(RenderTest, BandsPastRow25EndInTheTrapInEveryMode) {
  struct TrapCase {
    const char* name;
    RenderMode mode;
    std::vector<std::string> lines;
    bool longLineFound;  // what the render says: a line wrapped before the drawing failed
    char onRow21;
  };
  const std::vector<TrapCase> cases = {
      {"preview", RenderMode::preview, {"A", "B", "C", "D"}, false, 'C'},
      {"long-line check", RenderMode::longLineCheck, {"A", "B", "C", "D"}, false, 'C'},
      {"silent", RenderMode::silent, {"A", "B", "C", "D"}, false, 'C'},
      {"silent after a wrap", RenderMode::silent, {"ABCDEFGH", "B", "C"}, true, 'B'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    backend.beeps = 0;
    set = makeSet({.letters = blocks, .lineAdvance = 10});  // bands at rows 1, 11, 21, then 31
    setText(c.lines);
    backend.pushText("12");  // keys typed earlier are not discarded: the first ends the wait
    EXPECT_EQ(text::renderText(con, set, text, c.mode), c.longLineFound);
    EXPECT_EQ(backend.keysLeft(), 1u);
    EXPECT_EQ(row(25), std::string(kLongLine) + "   ");
    EXPECT_EQ(backend.beeps, 1);
    EXPECT_TRUE(con.screen().cursor.visible);
    EXPECT_EQ(cells(21, 1, 9), blockRow(c.onRow21, 9));  // drawn up to the failure
    while (backend.keysLeft() > 0) con.readKey();
  }
}

TEST_F(RenderTest, BadSetValuesStillEnd) {
  struct BadCase {
    const char* name;
    SetShape shape;
  };
  const std::vector<BadCase> cases = {
      {"zero advance and no band move",
       {.letters = blocks, .lineAdvance = 0, .charSpacing = 0, .advance = 0}},
      {"negative advance", {.letters = blocks, .charSpacing = 0, .advance = -30}},
      {"negative band move", {.letters = blocks, .lineAdvance = -5}},
      {"huge values",
       {.letters = blocks,
        .lineAdvance = 32767,
        .charSpacing = 32767,
        .width = 1,
        .advance = 32767}},
      {"negative limits", {.letters = blocks, .maxCharsPerLine = -4, .maxLinesPerScreen = -2}},
      {"too many lines", {.letters = blocks, .maxLinesPerScreen = 30000, .lineAdvance = 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text = {};
    set = makeSet(c.shape);
    setText({"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABC", "ABC", "ABC", "ABC", "ABC"});
    text.offsets(2) = 2147483600;
    backend.pushText("xyz");
    EXPECT_NO_THROW(text::renderText(con, set, text, RenderMode::silent));
    while (backend.keysLeft() > 0) con.readKey();
  }
}

}  // namespace
