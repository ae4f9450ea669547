// The command line's units on small made sets, so that redrawing a real font never breaks them:
// the unbroken width, the glyph room, the code-page conversion, the options.
#include "cli/banner_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "console/cp437.h"
#include "support/band_sets.h"

namespace {

using testsupport::kNines;
using testsupport::longRowA;

// On kNines each further letter adds 10 columns: 20, 30, 40. Empty text still gives 1, the least
// width that -w takes.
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
  // A single long row is enough to set the room of the whole glyph, and through it the widest room
  // of the set: the larger of 20 and 6.
  EXPECT_EQ(cli::glyphRoom(longA, longA.glyphs(1)), 20);  // row 2 alone
  EXPECT_EQ(cli::glyphRoom(longA, longA.glyphs(2)), 6);
  EXPECT_EQ(cli::widestGlyphRoom(charset::GlyphLookup(longA)), 20);
}

TEST(BannerLayout, TextBecomesOneCodePageByteACharacter) {
  struct Case {
    const char* name;
    std::string utf8;
    // A character the code page lacks becomes a zero byte. Expected strings holding one are built
    // with an explicit length, since a plain literal would end at the zero.
    std::string cp437;
  };
  // The four bytes F0 9F 98 80 give one zero, so with the "!" two bytes come out. After a broken
  // lead, reading resumes at the very next byte: C3 41 gives 00 41. That literal is written in two
  // pieces because "\xC3A" would be read as one hex escape.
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
    // Filled beforehand to show that the call replaces the string's content instead of appending
    // to it.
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
  // The offset must stay below the width, so its upper limit moves with -w: 79 on the default 80
  // columns, 99 with -w 100.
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
      // Reaching the next line means nothing was thrown, which fails the case. An exception of
      // another type is not caught here and fails the test too.
      cli::parseCliOptions(c.arguments);
      ADD_FAILURE() << "taken";
    } catch (const cli::UsageError& error) {
      // The message is a std::string, so this compares text and not pointers.
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// The accepted side of the limits refused above: 54 against 55, 1000 against 1001, 1 against 0,
// and offset 79 against 80.
TEST(CliOptions, TheLimitsOfTheNumbersAreTaken) {
  EXPECT_EQ(cli::parseCliOptions({"-f", "54"}).set, 54);
  EXPECT_EQ(cli::parseCliOptions({"-w", "1000"}).width, 1000);
  EXPECT_EQ(cli::parseCliOptions({"-w", "1"}).width, 1);
  EXPECT_EQ(cli::parseCliOptions({"--offset", "79"}).offset, 79);
  // A lone dash passes here, though an unknown option such as -q is refused.
  EXPECT_TRUE(cli::parseCliOptions({"/nc", "/Ext", "-"}).noColor);
}

}  // namespace
