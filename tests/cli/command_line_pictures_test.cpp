// The command-line mode against the full-screen program: the rows it prints are the rows the
// screen shows, the blocks it writes the blocks the writer writes, for the same text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "charset/glyph_lookup.h"
#include "cli/set_names.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "fontkit/datafile_writer.h"
#include "output/ansi_prefix.h"
#include "output/block_layout.h"
#include "support/cli_process.h"
#include "support/cli_test_support.h"
#include "support/memory_backend.h"
#include "support/pseudo_terminal.h"
#include "support/real_datafile.h"
#include "support/temp_folder.h"
#include "text/center_tab.h"
#include "text/render.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::fed;
using testsupport::joined;
using testsupport::kaligron;
using testsupport::linesOf;
using testsupport::TempFolder;

// A folder holding the real datafile with set 1's "A" redrawn, where the command line runs.
struct RedrawnA {
  // Holds the rewritten $SETDATA, so an object of this type has to outlive the runs that use it.
  TempFolder folder;
  // Pass this to kaligron() so that the program runs in the folder above; a run without it does
  // not use the redrawn letter.
  CliInput there;

  // Takes the real datafile apart into records, lets the caller edit one glyph of set 1, and lays
  // the records out again. The other sets stay as they were, so a difference in the drawing comes
  // from the edit alone.
  explicit RedrawnA(const std::function<void(state::Glyph&)>& redraw) {
    std::vector<std::string> records = testsupport::datafileRecords(KALIGRON_DATAFILE);
    state::CharacterSet set = testsupport::loadedSet(KALIGRON_DATAFILE, 1);
    redraw(set.glyphs(1));
    // Records count from 0 and sets from 1, so set 1 is record 0. It must be encoded after the
    // redraw, or the old glyph would be written.
    records[0] = fontkit::encodeRecord(set);
    folder.write("$SETDATA", fontkit::layOutDatafile(records));
    there.folder = folder.path().string();
  }
};

// The full-screen program's picture of the text: the lines rendered silently from row 1, with
// offsets, or each line centred on the Center/Tab screen first.
struct Screen {
  // Declared before the console because members are built in this order and the console is
  // constructed from the backend.
  testsupport::MemoryBackend backend;
  console::Console con{backend};
  console::EditModes modes;
  state::CharacterSet characterSet;
  state::TextLayout text;

  // Everything happens in the constructor: the text is filled in, centred if asked, then drawn.
  // Afterwards rows() and block() just read the finished screen, so one object can serve several
  // comparisons. The lines must fit one screen, as nothing here pages.
  Screen(int set, const std::vector<std::string>& lines, int offset, bool centred)
      : characterSet(testsupport::loadedSet(KALIGRON_DATAFILE, set)) {
    // The layout's lines and offsets count from 1, the vector from 0.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      text.lines(static_cast<int>(i + 1)) = lines[i];
      text.offsets(static_cast<int>(i + 1)) = offset;
    }
    // The keys are queued before centerText runs, since nothing can press them while it is
    // working. Line i gets the key i places after Alt+1, so three lines queue Alt+1, Alt+2 and
    // Alt+3; F10 comes last to leave the screen.
    if (centred) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        backend.pushExtended(static_cast<std::uint8_t>(console::scan::alt1 + i));
      }
      backend.pushExtended(console::scan::f10);
      text::centerText(con, console::Palette::colour(), modes, characterSet, text);
    }
    // Must follow the centring, so that the text is drawn as centerText left it.
    text::renderText(con, characterSet, text, text::RenderMode::silent);
  }

  // Rows 1-23 as utf8 rows, trailing blanks off, up to the last that holds anything.
  std::vector<std::string> rows() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= output::kReadBackRows; ++r) {
      std::string row = con.screen().rowBytes(r);
      // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
      // is erased. Trimming comes before the conversion, while a character is still one byte.
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(console::toUtf8(row));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    // Blank rows between bands are kept; the loop above drops those at the end alone.
    return rows;
  }

  // An empty prefix stands for a drawing without colours. The screen is read back on each call and
  // not changed, so the ansi and ascii blocks come from the same picture.
  std::string block(output::OutputFormat format, const std::string& prefix) const {
    return output::blockBytes(format, prefix, output::readScreenRows(con));
  }
};

// One text drawn both ways: the lines go to the Screen constructor and, joined, to the program's
// standard input.
struct PictureCase {
  const char* name;
  int set;
  std::vector<std::string> lines;  // at most maxLinesPerScreen: one screen
  int offset = 0;
  bool centred = false;
};

// Turns a case into options without any TEXT, which makes the program read the lines from standard
// input. An offset of 0 is left out, so those cases also cover the default.
std::vector<std::string> shapeArguments(const PictureCase& c) {
  std::vector<std::string> arguments = {"-f", std::to_string(c.set)};
  if (c.offset != 0) arguments.insert(arguments.end(), {"--offset", std::to_string(c.offset)});
  if (c.centred) arguments.push_back("-c");
  return arguments;
}

// The sets are chosen to cover band heights from 3 to 7 rows, with and without a gap between
// bands. A new case must also draw correctly with --fg 22 and --bg 5, as every case is run again
// in those colours.
const PictureCase kPictures[] = {
    {"3 rows", 1, {"HELLO WORLD"}},
    {"4 rows, an empty line keeps its band", 2, {"KALIGRON", "", "BIG"}},
    {"5 rows, lower case as capitals with --upper", 16, {"DOTS", "MATRIX"}},
    {"6 rows with an offset", 28, {"ABC", "XYZ", "Q"}, 5},
    {"7 rows, bands without a gap", 49, {"LED", "MATRIX"}},
    {"7 rows, centred", 54, {"POST", "ER"}, 0, true},
    {"3 rows, centred", 8, {"THIN", "LINES", "A B C"}, 0, true},
    {"centred, stepping back for blank tails past column 80", 1, {"A           "}, 0, true},
    {"centred without the leading blanks", 2, {"   AB", " C"}, 0, true},
};

// Draws each case once on the in-memory screen, then runs the program for utf8, ans, asc and
// coloured ans and compares each with that one picture.
TEST(CommandLineMode, PrintsTheRowsTheScreenShowsAndTheBlocksTheWriterWrites) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const Screen screen(c.set, c.lines, c.offset, c.centred);
    // For set 16 the screen gets capitals while the program gets mixed case with --upper, so a
    // match shows that the option did the capitals. The replacement must spell the same words as
    // the case.
    std::vector<std::string> typed = c.lines;
    auto arguments = shapeArguments(c);
    if (c.set == 16) {
      typed = {"dots", "Matrix"};
      arguments.push_back("--upper");
    }
    const CliInput input = fed(joined(typed));

    const CliResult utf8 = kaligron(arguments, input);
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(linesOf(utf8.out), screen.rows());

    // Without --fg or --bg the ans block is expected to have no colour prefix, hence the empty
    // string for both formats.
    for (const auto& [format, name] : {std::pair{output::OutputFormat::ansi, "ans"},
                                       std::pair{output::OutputFormat::ascii, "asc"}}) {
      SCOPED_TRACE(name);
      auto withFormat = arguments;
      withFormat.insert(withFormat.end(), {"-E", name});
      EXPECT_EQ(kaligron(withFormat, input).out, screen.block(format, ""));
    }
    auto coloured = arguments;
    // The format name has to stay fifth from the end: the index further down counts back over 5,
    // --bg, 22 and --fg to swap ans for asc. An argument added after it would shift that index.
    coloured.insert(coloured.end(), {"-E", "ans", "--fg", "22", "--bg", "5"});
    EXPECT_EQ(kaligron(coloured, input).out,
              screen.block(output::OutputFormat::ansi, output::ansiPrefixFor(22, 5)));
    // The plain-text block has no colours: they are refused for it.
    coloured[coloured.size() - 5] = "asc";
    EXPECT_EQ(kaligron(coloured, input).status, 2);
  }
}

// Each expected block comes from a screen of its own, so the second starts again at row 1 instead
// of carrying on below the first. In the set 1 case four words make 11 characters; a fifth would
// make 14, over the limit of twelve, and moves down.
TEST(CommandLineMode, OneBlockForEachScreenfulOfLines) {
  // Set 27 holds three lines a screen: five lines make two blocks.
  const CliResult result = kaligron({"-f", "27", "-E", "asc"}, fed("A\nB\nC\nD\nE\n"));
  EXPECT_EQ(result.out,
            Screen(27, {"A", "B", "C"}, 0, false).block(output::OutputFormat::ascii, "") +
                Screen(27, {"D", "E"}, 0, false).block(output::OutputFormat::ascii, ""));
  // Set 1 takes twelve letters a line; fourteen fit its 80 columns but would be cut.
  EXPECT_EQ(kaligron({"-f", "1", "-E", "asc", "HI HI HI HI HI"}).out,
            Screen(1, {"HI HI HI HI", "HI"}, 0, false).block(output::OutputFormat::ascii, ""));
}

// Words move to a new line where the renderer's wrap test says a line is full; a word too long
// for a line alone breaks where the renderer's own wrap breaks it.
TEST(CommandLineMode, BreaksBetweenWordsAndLongWordsBetweenLetters) {
  struct Case {
    const char* name;
    // The test reads the set number from arguments[1], so each case must start with -f and a
    // number.
    std::vector<std::string> arguments;
    std::vector<std::string> screenLines;  // drawn as they stand, nothing cut
  };
  // The 26-letter word is given to the renderer whole, which leaves the choice of breaks to its
  // own wrap. The set 54 case instead spells out its breaks as separate lines, and shows that the
  // next word does not join the tail of a long one.
  const Case cases[] = {
      {"words", {"-f", "1", "HELLO WORLD FROM KALIGRON"}, {"HELLO WORLD", "FROM", "KALIGRON"}},
      {"blanks at a break go",
       {"-f", "1", "HELLO WORLD   FROM KALIGRON"},
       {"HELLO WORLD", "FROM", "KALIGRON"}},
      {"a long word", {"-f", "3", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
      {"a word after a long one", {"-f", "54", "HELLOWORLD AB"}, {"HELLO", "WORLD", "AB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MemoryBackend backend;
    console::Console con(backend);
    const state::CharacterSet set =
        testsupport::loadedSet(KALIGRON_DATAFILE, std::stoi(c.arguments[1]));
    std::vector<charset::LayoutLine> lines;
    for (const std::string& line : c.screenLines) lines.push_back({line});
    bool wrapped = false;
    // Draws with the renderer directly instead of through Screen, because a line here may be
    // longer than one band and has to wrap on the screen.
    text::drawBigLetters(con, charset::GlyphLookup(set), lines, wrapped);
    std::vector<std::string> expected;
    // Reads all 25 rows, where Screen::rows() stops at the rows the writer reads back.
    for (int r = 1; r <= 25; ++r) {
      std::string row = con.screen().rowBytes(r);
      row.erase(row.find_last_not_of(' ') + 1);
      expected.push_back(console::toUtf8(row));
    }
    while (expected.back().empty()) expected.pop_back();
    EXPECT_EQ(linesOf(kaligron(c.arguments).out), expected);
  }
}

// At the right edge each band holds what fits right of the offset, down to one glyph: the
// blocks are those the writer writes for these lines at that offset.
TEST(CommandLineMode, LinesBreakToFitRightOfTheOffset) {
  struct Case {
    const char* name;
    int set;
    std::string text;
    int offset;
    std::vector<std::string> screenLines;
  };
  // The last offset is the width less the widest glyph: 80 - 16 = 64 for set 1 and 80 - 28 = 52
  // for set 54. At offset 60 there are 20 columns left, enough for three of the narrow letters but
  // not for the H after them.
  const Case cases[] = {
      {"set 1 at its last offset: a letter a line", 1, "HELLO", 64, {"H", "E", "L", "L", "O"}},
      {"set 54 at its last offset", 54, "AB", 52, {"A", "B"}},
      {"two narrow letters share a line", 1, "IIIH", 60, {"III", "H"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> arguments = {"-f", std::to_string(c.set), "--offset",
                                                std::to_string(c.offset), c.text};
    // The screen gets the lines already split, while the program gets the text in one piece and
    // must find the same breaks itself.
    const Screen screen(c.set, c.screenLines, c.offset, false);
    const CliResult utf8 = kaligron(arguments);
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(linesOf(utf8.out), screen.rows());
    auto asc = arguments;
    asc.insert(asc.end(), {"-E", "asc"});
    EXPECT_EQ(kaligron(asc).out, screen.block(output::OutputFormat::ascii, ""));
  }
}

// The wrap tests look at row 1; a glyph whose lower row is longer must still end within the
// width, and needs that much room right of the offset.
TEST(CommandLineMode, ALongerLowerRowStaysWithinTheWidth) {
  // Row 2 is 20 columns wide against 2 for its neighbours and an advance of 3, so a fit judged by
  // row 1 or by the advance would accept too many letters.
  const RedrawnA datafile([](state::Glyph& a) {
    a.rows(1) = "##";
    a.rows(2) = std::string(20, '#');
    a.rows(3) = "##";
    a.advance = 3;
  });
  const CliInput& there = datafile.there;

  // Row 1 and the advance would let four share 22 columns; the second's row 2 would end at 24.
  const CliResult narrow = kaligron({"-w", "22", "AAA"}, there);
  EXPECT_EQ(narrow.status, 0) << narrow.err;
  // The expected drawing has one letter a line, forced by line ends in the argument. It uses the
  // redrawn datafile as well, or the two could not match.
  EXPECT_EQ(linesOf(narrow.out), linesOf(kaligron({"-f", "1", "A\nA\nA"}, there).out));
  // With 20 columns needed out of 22, offset 2 is the last that fits, so 3 is refused before
  // anything is drawn.
  const CliResult offset = kaligron({"-w", "22", "--offset", "3", "A"}, there);
  EXPECT_EQ(offset.status, 2);
  EXPECT_EQ(offset.err,
            "kaligron: --offset 3: too far right for set 1, whose widest glyph needs 20 columns "
            "(0-2)\n");
}

// --all gives the -w that holds the text unbroken: there it is one line, a column less breaks it.
TEST(CommandLineMode, TheWidthThatAllGivesIsTheFirstThatHoldsTheText) {
  struct Case {
    int set;
    std::string text;
  };
  const Case cases[] = {{1, "HELLO"}, {27, "KALIGRON"}, {54, "HI"}, {49, "A B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> all = linesOf(kaligron({"--all", c.text}).out);
    // The blank after the number keeps set 1 from matching the headings of sets 10 to 19.
    const std::string heading = std::to_string(c.set) + " " + std::string(cli::setName(c.set));
    const auto line = std::find_if(all.begin(), all.end(),
                                   [&](const std::string& l) { return l.starts_with(heading); });
    ASSERT_NE(line, all.end());
    const std::size_t at = line->find("unbroken from -w ");
    ASSERT_NE(at, std::string::npos) << *line;
    // 17 is the length of the phrase searched for, so the number starts there. stoi stops at the
    // first character that is no digit, so a remark in brackets after the width does no harm.
    const int width = std::stoi(line->substr(at + 17));
    const std::string set = std::to_string(c.set);
    // 1000 is the widest -w accepted, which makes this the reference for the text on one line.
    const std::string unbroken = kaligron({"-f", set, "-w", "1000", c.text}).out;
    EXPECT_EQ(kaligron({"-f", set, "-w", std::to_string(width), c.text}).out, unbroken);
    // One column less may break the line or be refused as too narrow; a refusal prints nothing on
    // standard output, so it differs too.
    EXPECT_NE(kaligron({"-f", set, "-w", std::to_string(width - 1), c.text}).out, unbroken);
  }
}

// Compares two runs of the program, one using the rule and one spelling out its result, so no
// glyph pictures are needed here.
TEST(CommandLineMode, TextRules) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::vector<std::string> sameAs;
    std::string sameInput;
  };
  // Some literals are split after a hex escape because the escape would take a following e or D as
  // a further digit. The case for -- compares with standard input, where -L is plain text and
  // never an option.
  const Case cases[] = {
      {"--upper: capitals only", {"-f", "2", "--upper", "hello"}, "", {"-f", "2", "HELLO"}, ""},
      {"no glyph: glyph 27, one per character",
       {"-f", "2", "H\xE2\x98\x83LLO"},
       "",
       {"-f", "2", "H LLO"},
       ""},
      {"letters with diacritics: their base letters",
       {"-f", "2", "--upper",
        "h\xC3\xA9ll\xC3\xB6 stra\xC3\x9F"
        "e \xC5\x81\xC3\x93"
        "D\xC5\xB9"},
       "",
       {"-f", "2", "HELLO STRASSE LODZ"},
       ""},
      {"a tab is a blank", {"-f", "2", "A\tB"}, "", {"-f", "2", "A B"}, ""},
      {"arguments joined by one blank", {"-f", "2", "A", "B"}, "", {"-f", "2", "A B"}, ""},
      {"options among the words", {"A", "-f", "2", "B"}, "", {"-f", "2", "A B"}, ""},
      {"-- ends the options", {"-f", "2", "--", "-L"}, "", {"-f", "2", "-"}, "-L\n"},
      {"a set by its name", {"--font=tall-block", "X"}, "", {"-f", "2", "X"}, ""},
      {"a set by its name, blanks and case aside", {"-f", "TALL Block", "X"}, "", {"-f2", "X"}, ""},
      {"- reads standard input", {"-f", "2", "-"}, "STDIN\n", {"-f", "2", "STDIN"}, ""},
      {"no TEXT reads standard input", {"-f", "2"}, "STDIN", {"-f", "2", "STDIN"}, ""},
      {"a line end in an argument", {"-f", "2", "A\nB"}, "", {"-f", "2"}, "A\nB\n"},
      {"CR LF line ends", {"-f", "2"}, "A\r\nB\r\n", {"-f", "2"}, "A\nB\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult got = kaligron(c.arguments, fed(c.input));
    const CliResult want = kaligron(c.sameAs, fed(c.sameInput));
    EXPECT_EQ(got.status, 0) << got.err;
    // Without this, two runs that both drew nothing would pass as equal.
    EXPECT_FALSE(got.out.empty());
    EXPECT_EQ(got.out, want.out);
  }
}

TEST(CommandLineMode, Colours) {
  const std::string sgr = output::ansiPrefixFor(12, 1);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Whether each printed row is expected between the colour sequence and a reset.
    bool wrapped;
  };
  // NO_COLOR and /nc both win over --color always, but a NO_COLOR that is set and empty counts as
  // not set.
  const Case cases[] = {
      {"always", {"--color", "always"}, {}, true},
      {"auto on a pipe", {}, {}, false},
      {"never", {"--color=never"}, {}, false},
      {"NO_COLOR", {"--color", "always"}, {{"NO_COLOR", "1"}}, false},
      {"empty NO_COLOR", {"--color", "always"}, {{"NO_COLOR", ""}}, true},
      {"/NC", {"--color", "always", "/nc"}, {}, false},
  };
  // Drawn without colour options, these are the bare rows that the coloured ones are built from.
  const std::vector<std::string> plain = linesOf(kaligron({"-f", "1", "HI"}).out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"-f", "1", "--fg", "12", "--bg", "1", "HI"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<std::string> expected = plain;
    if (c.wrapped) {
      for (std::string& row : expected) row = sgr + row + "\x1b[0m";
    }
    CliInput input;
    input.environment = c.environment;
    EXPECT_EQ(linesOf(kaligron(arguments, input).out), expected);
    // The prefix line is part of an .ANS file; only "never" and its kin drop it.
    arguments.insert(arguments.end(), {"-E", "ans"});
    const bool prefixed = kaligron(arguments, input).out.starts_with(sgr);
    // Automatic colour on a pipe leaves the rows bare but keeps the file's prefix, so it is the
    // one case where the two differ. It is picked out by its name, which must stay the same in
    // both places.
    EXPECT_EQ(prefixed, c.wrapped || std::string(c.name) == "auto on a pipe");
  }
}

TEST(CommandLineMode, AutomaticColourOnATerminal) {
  testsupport::PseudoTerminal terminal(25, 80);
  CliInput onTerminal;
  // Opening the slave end by this path makes standard output a terminal, which is what automatic
  // colour looks for.
  onTerminal.outputPath = "/proc/self/fd/" + std::to_string(terminal.slaveFd());
  EXPECT_EQ(kaligron({"-f", "1", "--fg", "12", "HI"}, onTerminal).status, 0);
  // No --bg is given, so the expected sequence has background 0. Reading up to the reset means
  // that the colour sequence before it has already arrived.
  EXPECT_NE(terminal.takeOutputUntil("\x1b[0m").find(output::ansiPrefixFor(12, 0)),
            std::string::npos);
}

TEST(CommandLineMode, HtmlPage) {
  // Foreground 25 is 16 + 9: the page shows it as colour 9 with the blink class.
  const CliResult page = kaligron({"-f", "1", "-E", "html", "--fg", "25", "--bg", "1", "HI"});
  EXPECT_EQ(page.status, 0);
  EXPECT_TRUE(page.out.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(page.out.ends_with("</pre>\n</body>\n</html>\n"));
  EXPECT_NE(page.out.find(".fg9 { color: #5555ff; }"), std::string::npos);
  const std::size_t pre = page.out.find("<pre class=\"fg9 bg1 blink\">");
  ASSERT_NE(pre, std::string::npos);
  // The drawing starts right after the bracket that closes the pre tag, with no line end between.
  // It is compared by its start because the closing tags follow.
  const std::string rows = page.out.substr(page.out.find('>', pre) + 1);
  EXPECT_TRUE(rows.starts_with(kaligron({"-f", "1", "HI"}).out));

  // A datafile whose "A" holds the characters that markup must escape.
  const RedrawnA datafile([](state::Glyph& a) {
    // The two blanks at the end of each row are expected to be gone from the page.
    for (int k = 1; k <= 3; ++k) a.rows(k) = "<&>  ";
  });
  const CliResult escaped = kaligron({"-E", "html", "A"}, datafile.there);
  // The bracket in front and the closing tag behind pin the match to the whole drawing: three
  // escaped rows and nothing else.
  EXPECT_NE(escaped.out.find(">&lt;&amp;&gt;\n&lt;&amp;&gt;\n&lt;&amp;&gt;\n</pre>"),
            std::string::npos)
      << escaped.out;
}

}  // namespace
