// The command line's units on small made sets, so that redrawing a real font never breaks them:
// the fitting length, the unbroken width, the bands, the code-page conversion, the options.
#include "cli/banner_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "console/cp437.h"
#include "support/set_shape.h"

namespace {

using testsupport::makeSet;
using testsupport::SetShape;
constexpr auto blocks = testsupport::Letters::blocks;

// Glyphs nine columns wide, nine apart plus one: at columns 1, 11, 21, ... A glyph at column c
// fits a band of w columns while 9 + 9 + c <= w - 1; its rows end at c + 8.
const state::CharacterSet kNines = makeSet({.letters = blocks});
// Glyphs two wide, two apart, no spacing, and A's second row twenty long.
state::CharacterSet longRowA() {
  state::CharacterSet set =
      makeSet({.letters = blocks, .glyphHeight = 2, .charSpacing = 0, .width = 2, .advance = 2});
  set.glyphs(1).rows(2) = std::string(20, 'a');
  return set;
}

TEST(BannerLayout, FittingLengthIsTheRendererWrapAndTheRowsWithinTheWidth) {
  const state::CharacterSet longA = longRowA();
  struct Case {
    const char* name;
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
    EXPECT_EQ(cli::fittingLength(charset::GlyphLookup(c.set), c.text, c.width), c.fits);
  }
}

TEST(BannerLayout, UnbrokenWidthIsTheFirstWidthThatHoldsTheText) {
  const charset::GlyphLookup glyphs(kNines);
  EXPECT_EQ(cli::unbrokenWidth(glyphs, "A"), 20);
  EXPECT_EQ(cli::unbrokenWidth(glyphs, "AB"), 30);
  EXPECT_EQ(cli::unbrokenWidth(glyphs, "ABC"), 40);
  EXPECT_EQ(cli::unbrokenWidth(glyphs, ""), 1);
  EXPECT_EQ(cli::unbrokenWidth(charset::GlyphLookup(longRowA()), "BA"), 22);
}

TEST(BannerLayout, GlyphRoomHoldsTheWrapTestAndEveryRow) {
  EXPECT_EQ(cli::glyphRoom(kNines, kNines.glyphs(1)), 20);
  const state::CharacterSet longA = longRowA();
  EXPECT_EQ(cli::glyphRoom(longA, longA.glyphs(1)), 20);  // row 2 alone
  EXPECT_EQ(cli::glyphRoom(longA, longA.glyphs(2)), 6);
  EXPECT_EQ(cli::widestGlyphRoom(charset::GlyphLookup(longA)), 20);
}

struct Band {
  std::string text;
  std::int64_t offset;
  bool operator==(const Band&) const = default;
};

void PrintTo(const Band& band, std::ostream* out) {
  *out << '"' << band.text << "\" at " << band.offset;
}

TEST(BannerLayout, BandsBreakBetweenWordsAndLongWordsBetweenLetters) {
  struct Case {
    const char* name;
    std::string line;
    cli::BannerShape shape;
    std::vector<Band> bands;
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
    const bool broken = cli::breakIntoBands(charset::GlyphLookup(kNines), c.line, c.shape,
                                            [&](const charset::LayoutLine& band) {
                                              got.push_back({std::string(band.text), band.offset});
                                            });
    EXPECT_EQ(got, c.bands);
    EXPECT_EQ(broken, c.brokenWord);
  }
}

TEST(BannerLayout, TextBecomesOneCodePageByteACharacter) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"ASCII as it is", "AZ az", "AZ az"},
      {"a tab is a blank", "A\tB", "A B"},
      {"a character of the code page", "\xC3\xA9", "\x82"},
      {"a box-drawing character", "\xE2\x94\x80", "\xC4"},
      {"one the code page has not", "\xE2\x82\xAC", std::string(1, '\0')},
      {"four bytes are one character", "\xF0\x9F\x98\x80!", std::string("\0!", 2)},
      {"a sequence cut short by the end", "A\xC3", std::string("A\0", 2)},
      {"a broken sequence: its lead alone, then what follows",
       "\xC3"
       "A",
       std::string("\0A", 2)},
      {"a byte that leads nothing", "\xFF\x80", std::string(2, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "left over";
    console::fromUtf8Leniently(c.utf8, out);
    EXPECT_EQ(out, c.cp437);
  }
}

TEST(CliOptions, BadCommandLinesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"-f", "55"}, "-f 55: no such set (1-54, or a name from --list)"},
      {{"-f", "0"}, "-f 0: no such set (1-54, or a name from --list)"},
      {{"-w", "0"}, "-w 0: outside 1-1000 columns"},
      {{"-w", "1001"}, "-w 1001: outside 1-1000 columns"},
      {{"-w", "wide"}, "-w wide: not a number of columns (1-1000)"},
      {{"--offset", "80"}, "--offset 80: outside 0-79 columns"},
      {{"-w", "100", "--offset", "100"}, "--offset 100: outside 0-99 columns"},
      {{"-E", "asc", "--offset", "80"}, "--offset 80: outside 0-79 columns"},
      {{"-E", "asc", "-w", "200"}, "-E asc and -w: ans and asc are 80 columns wide"},
      {{"-E", "pdf"}, "-E pdf: no such format (utf8, ans, asc or html)"},
      {{"--color", "sometimes"}, "--color sometimes: not auto, always or never"},
      {{"-q"}, "-q: unknown option (see --help)"},
      {{"--list=yes"}, "--list: takes no value"},
      {{"-f"}, "-f: needs a value (see --help)"},
      {{"--list", "--all"}, "--list and --all: choose one"},
      {{"--list", "A"}, "--list: takes no TEXT"},
      {{"--all", "-f", "2"}, "--all and -f: --all draws every set"},
      {{"--all", "-E", "ans"}, "--all: prints utf8 or html, not ans or asc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    try {
      cli::parseCliOptions(c.arguments);
      ADD_FAILURE() << "taken";
    } catch (const cli::UsageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(CliOptions, TheLimitsOfTheNumbersAreTaken) {
  EXPECT_EQ(cli::parseCliOptions({"-f", "54"}).set, 54);
  EXPECT_EQ(cli::parseCliOptions({"-w", "1000"}).width, 1000);
  EXPECT_EQ(cli::parseCliOptions({"-w", "1"}).width, 1);
  EXPECT_EQ(cli::parseCliOptions({"--offset", "79"}).offset, 79);
  EXPECT_TRUE(cli::parseCliOptions({"/nc", "/Ext", "-"}).noColor);
}

}  // namespace
