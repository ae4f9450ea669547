// The command-line mode, run as a shell runs it: what it prints against what the full-screen
// program draws and writes for the same text, its errors, and its streaming of standard input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/set_names.h"
#include "charset/datafile_writer.h"
#include "charset/glyph_lookup.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "console/memory_backend.h"
#include "output/block_layout.h"
#include "output/color_picker.h"
#include "support/cli_process.h"
#include "support/pseudo_terminal.h"
#include "support/real_datafile.h"
#include "text/center_tab.h"
#include "text/render.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::linesOf;

CliResult kaligron(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return testsupport::runCli(KALIGRON_BINARY, arguments, input);
}

CliInput fed(std::string bytes) {
  CliInput input;
  input.bytes = std::move(bytes);
  return input;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A folder of the test's own, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "kaligron-cli-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

// A folder holding the real datafile with set 1's "A" redrawn, where the command line runs.
struct RedrawnA {
  Folder folder;
  CliInput there;

  explicit RedrawnA(const std::function<void(state::Glyph&)>& redraw) {
    std::vector<std::string> records = testing_support::datafileRecords(KALIGRON_DATAFILE);
    state::CharacterSet set = testing_support::loadedSet(KALIGRON_DATAFILE, 1);
    redraw(set.glyphs(1));
    records[0] = charset::encodeRecord(set);
    folder.write("$SETDATA", charset::layOutDatafile(records));
    there.folder = folder.path().string();
  }
};

// The full-screen program's picture of the text: the lines rendered silently from row 1, with
// offsets, or each line centred on the Center/Tab screen first.
struct Screen {
  console::MemoryBackend backend;
  console::Console con{backend};
  state::ProgramState st;

  Screen(int set, const std::vector<std::string>& lines, int offset, bool centred) {
    st.characterSet = testing_support::loadedSet(KALIGRON_DATAFILE, set);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      st.textLines(static_cast<int>(i + 1)) = lines[i];
      st.lineOffset(static_cast<int>(i + 1)) = offset;
    }
    if (centred) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        backend.pushExtended(static_cast<std::uint8_t>(console::scan::alt1 + i));
      }
      backend.pushExtended(console::scan::f10);
      text::centerText(con, st);
    }
    text::renderText(con, st, text::RenderMode::silent);
  }

  // Rows 1-23 as utf8 rows, trailing blanks off, up to the last that holds anything.
  std::vector<std::string> rows() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= output::kReadBackRows; ++r) {
      std::string row = con.screen().rowBytes(r);
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(console::toUtf8(row));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  std::string block(output::OutputFormat format, const std::string& prefix) const {
    return output::blockBytes(format, prefix, output::readScreenRows(con));
  }
};

struct PictureCase {
  const char* name;
  int set;
  std::vector<std::string> lines;  // at most maxLinesPerScreen: one screen
  int offset = 0;
  bool centred = false;
};

std::vector<std::string> shapeArguments(const PictureCase& c) {
  std::vector<std::string> arguments = {"-f", std::to_string(c.set)};
  if (c.offset != 0) arguments.insert(arguments.end(), {"--offset", std::to_string(c.offset)});
  if (c.centred) arguments.push_back("-c");
  return arguments;
}

const PictureCase kPictures[] = {
    {"3 rows", 1, {"HELLO WORLD"}},
    {"4 rows, an empty line keeps its band", 2, {"KALIGRON", "", "BIG"}},
    {"5 rows, lower case as capitals", 16, {"DOTS", "MATRIX"}},
    {"6 rows with an offset", 28, {"ABC", "XYZ", "Q"}, 5},
    {"7 rows, bands without a gap", 49, {"LED", "MATRIX"}},
    {"7 rows, centred", 54, {"POST", "ER"}, 0, true},
    {"3 rows, centred", 8, {"THIN", "LINES", "A B C"}, 0, true},
    {"centred, stepping back for blank tails past column 80", 1, {"A           "}, 0, true},
    {"centred without the leading blanks", 2, {"   AB", " C"}, 0, true},
};

TEST(CommandLineMode, PrintsTheRowsTheScreenShowsAndTheBlocksTheWriterWrites) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const Screen screen(c.set, c.lines, c.offset, c.centred);
    std::vector<std::string> typed = c.lines;
    if (c.set == 16) typed = {"dots", "Matrix"};
    const CliInput input = fed(joined(typed));

    auto arguments = shapeArguments(c);
    const CliResult utf8 = kaligron(arguments, input);
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(linesOf(utf8.out), screen.rows());

    for (const auto& [format, name] : {std::pair{output::OutputFormat::ansi, "ans"},
                                       std::pair{output::OutputFormat::ascii, "asc"}}) {
      SCOPED_TRACE(name);
      auto withFormat = arguments;
      withFormat.insert(withFormat.end(), {"-E", name});
      EXPECT_EQ(kaligron(withFormat, input).out, screen.block(format, ""));
    }
    auto coloured = arguments;
    coloured.insert(coloured.end(), {"-E", "ans", "--fg", "22", "--bg", "5"});
    EXPECT_EQ(kaligron(coloured, input).out,
              screen.block(output::OutputFormat::ansi, output::ansiPrefixFor(22, 5)));
    // The plain-text block has no colours, as the writer asks for none.
    coloured[coloured.size() - 5] = "asc";
    EXPECT_EQ(kaligron(coloured, input).out, screen.block(output::OutputFormat::ascii, ""));
  }
}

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
    std::vector<std::string> arguments;
    std::vector<std::string> screenLines;  // drawn as they stand, nothing cut
  };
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
    console::MemoryBackend backend;
    console::Console con(backend);
    const state::CharacterSet set =
        testing_support::loadedSet(KALIGRON_DATAFILE, std::stoi(c.arguments[1]));
    std::vector<charset::LayoutLine> lines;
    for (const std::string& line : c.screenLines) lines.push_back({line});
    bool wrapped = false;
    text::drawBigLetters(con, charset::GlyphLookup(set), lines, wrapped);
    std::vector<std::string> expected;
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
  const Case cases[] = {
      {"set 1 at its last offset: a letter a line", 1, "HELLO", 64, {"H", "E", "L", "L", "O"}},
      {"set 54 at its last offset", 54, "AB", 52, {"A", "B"}},
      {"two narrow letters share a line", 1, "IIIH", 60, {"III", "H"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> arguments = {"-f", std::to_string(c.set), "--offset",
                                                std::to_string(c.offset), c.text};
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
  EXPECT_EQ(linesOf(narrow.out), linesOf(kaligron({"-f", "1", "A\nA\nA"}, there).out));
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
    const std::string heading = std::to_string(c.set) + " " + std::string(app::setName(c.set));
    const auto line = std::find_if(all.begin(), all.end(),
                                   [&](const std::string& l) { return l.starts_with(heading); });
    ASSERT_NE(line, all.end());
    const std::size_t at = line->find("unbroken from -w ");
    ASSERT_NE(at, std::string::npos) << *line;
    const int width = std::stoi(line->substr(at + 17));
    const std::string set = std::to_string(c.set);
    const std::string unbroken = kaligron({"-f", set, "-w", "1000", c.text}).out;
    EXPECT_EQ(kaligron({"-f", set, "-w", std::to_string(width), c.text}).out, unbroken);
    EXPECT_NE(kaligron({"-f", set, "-w", std::to_string(width - 1), c.text}).out, unbroken);
  }
}

TEST(CommandLineMode, TextRules) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::vector<std::string> sameAs;
    std::string sameInput;
  };
  const Case cases[] = {
      {"lower case as capitals", {"-f", "2", "hello"}, "", {"-f", "2", "HELLO"}, ""},
      {"no glyph: glyph 27, one per character",
       {"-f", "2", "h\xC3\xA9llo"},
       "",
       {"-f", "2", "H LLO"},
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
    bool wrapped;
  };
  const Case cases[] = {
      {"always", {"--color", "always"}, {}, true},
      {"auto on a pipe", {}, {}, false},
      {"never", {"--color=never"}, {}, false},
      {"NO_COLOR", {"--color", "always"}, {{"NO_COLOR", "1"}}, false},
      {"empty NO_COLOR", {"--color", "always"}, {{"NO_COLOR", ""}}, true},
      {"/NC", {"--color", "always", "/nc"}, {}, false},
  };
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
    EXPECT_EQ(prefixed, c.wrapped || std::string(c.name) == "auto on a pipe");
  }
}

TEST(CommandLineMode, AutomaticColourOnATerminal) {
  testsupport::PseudoTerminal terminal(25, 80);
  CliInput onTerminal;
  onTerminal.outputPath = "/proc/self/fd/" + std::to_string(terminal.slaveFd());
  EXPECT_EQ(kaligron({"-f", "1", "--fg", "12", "HI"}, onTerminal).status, 0);
  EXPECT_NE(terminal.takeOutputUntil("\x1b[0m").find(output::ansiPrefixFor(12, 0)),
            std::string::npos);
}

TEST(CommandLineMode, HtmlPage) {
  const CliResult page = kaligron({"-f", "1", "-E", "html", "--fg", "25", "--bg", "1", "HI"});
  EXPECT_EQ(page.status, 0);
  EXPECT_TRUE(page.out.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(page.out.ends_with("</pre>\n</body>\n</html>\n"));
  EXPECT_NE(page.out.find(".fg9 { color: #5555ff; }"), std::string::npos);
  const std::size_t pre = page.out.find("<pre class=\"fg9 bg1 blink\">");
  ASSERT_NE(pre, std::string::npos);
  const std::string rows = page.out.substr(page.out.find('>', pre) + 1);
  EXPECT_TRUE(rows.starts_with(kaligron({"-f", "1", "HI"}).out));

  // A datafile whose "A" holds the characters that markup must escape.
  const RedrawnA datafile([](state::Glyph& a) {
    for (int k = 1; k <= 3; ++k) a.rows(k) = "<&>  ";
  });
  const CliResult escaped = kaligron({"-E", "html", "A"}, datafile.there);
  EXPECT_NE(escaped.out.find(">&lt;&amp;&gt;\n&lt;&amp;&gt;\n&lt;&amp;&gt;\n</pre>"),
            std::string::npos)
      << escaped.out;
}

TEST(CommandLineMode, ErrorsAreOneLineAndNothingOnStandardOutput) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"-x"}, 2, "-x: unknown option (see --help)"},
      {{"--bogus=1"}, 2, "--bogus=1: unknown option (see --help)"},
      {{"-f", "99", "A"}, 2, "-f 99: no such set (1-54, or a name from --list)"},
      {{"--font=none", "A"}, 2, "--font none: no such set (1-54, or a name from --list)"},
      {{"-f"}, 2, "-f: needs a value (see --help)"},
      {{"-E", "gif", "A"}, 2, "-E gif: no such format (utf8, ans, asc or html)"},
      {{"--fg", "8", "A"}, 2, "--fg 8: no such colour (1-7, 9-15, 17-23 or 25-31)"},
      {{"--fg", "0", "A"}, 2, "--fg 0: no such colour (1-7, 9-15, 17-23 or 25-31)"},
      {{"--bg", "8", "A"}, 2, "--bg 8: no such colour (0-7)"},
      {{"--color", "sometimes", "A"}, 2, "--color sometimes: not auto, always or never"},
      {{"--offset", "80", "A"}, 2, "--offset 80: not a number of columns (0-79)"},
      {{"--offset", "-1", "A"}, 2, "--offset -1: not a number of columns (0-79)"},
      {{"-w", "40", "--offset", "40", "A"}, 2, "--offset 40: not a number of columns (0-39)"},
      {{"-w", "1001", "--offset", "90", "-E", "asc", "A"},
       2,
       "-w 1001: not a number of columns (1-1000)"},
      {{"-w", "200", "--offset", "90", "-E", "asc", "A"},
       2,
       "--offset 90: not a number of columns (0-79)"},
      {{"-w", "x", "A"}, 2, "-w x: not a number of columns (1-1000)"},
      {{"--center=yes", "A"}, 2, "--center: takes no value"},
      {{"-L", "--all"}, 2, "--list and --all: choose one"},
      {{"-L", "A"}, 2, "--list: takes no TEXT"},
      {{"--all", "-E", "ans"}, 2, "--all: prints utf8 or html, not ans or asc"},
      // Every glyph of the set must fit right of the offset, its digits and marks among them
      // (set 45's "&" is wider than its letters), whatever the text, before any is read.
      {{"-E", "asc", "--offset", "79", "X"},
       2,
       "--offset 79: too far right for set 1, whose widest glyph needs 16 columns (0-64)"},
      {{"--offset", "79", "HI"},
       2,
       "--offset 79: too far right for set 1, whose widest glyph needs 16 columns (0-64)"},
      {{"-f", "54", "-E", "asc", "--offset", "70", "A"},
       2,
       "--offset 70: too far right for set 54, whose widest glyph needs 28 columns (0-52)"},
      {{"-f", "45", "--offset", "65", "HI"},
       2,
       "--offset 65: too far right for set 45, whose widest glyph needs 16 columns (0-64)"},
      {{"-f", "45", "--offset", "65"},
       2,
       "--offset 65: too far right for set 45, whose widest glyph needs 16 columns (0-64)"},
      {{"-w", "15", "HI"},
       2,
       "-w 15: too narrow for set 1, whose widest glyph needs 16 columns (16-1000)"},
      // Options that would change nothing.
      {{"-L", "-E", "html"}, 2, "--list and -E html: the list is plain text"},
      {{"--list", "--font=3"}, 2, "--list and --font: the list shows every set"},
      {{"-L", "-c"}, 2, "--list and -c: the list draws no letters"},
      {{"-L", "-w", "40"}, 2, "--list and -w: the list draws no letters"},
      {{"-L", "--offset", "3"}, 2, "--list and --offset: the list draws no letters"},
      {{"-L", "--bg", "1"}, 2, "--list and --bg: the list draws no letters"},
      {{"-L", "-"}, 2, "--list and -: the list reads no input"},
      {{"--all", "-f", "3", "HI"}, 2, "--all and -f: --all draws every set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CliResult result = kaligron(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, "kaligron: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

TEST(CommandLineMode, DatafileAndOutputFailures) {
  const Folder folder;
  // A copy of the program with no datafile next to it, in a folder without one.
  fs::copy_file(KALIGRON_BINARY, folder.path() / "kaligron");
  const std::string alone = (folder.path() / "kaligron").string();
  CliInput nowhere;
  nowhere.environment = {{"KALIGRON", folder.path().string()}};
  nowhere.folder = folder.path().string();
  if (!fs::exists(fs::path(KALIGRON_DATA_DIR) / "$SETDATA")) {
    const CliResult missing = testsupport::runCli(alone, {"-f", "1", "A"}, nowhere);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("kaligron: the datafile '$SETDATA' was not found"))
        << missing.err;
    EXPECT_EQ(missing.out, "");
  }
  folder.write("$SETDATA", std::string(70000, 'x'));
  const CliResult corrupt = testsupport::runCli(alone, {"-f", "3", "A"}, nowhere);
  EXPECT_EQ(corrupt.status, 1);
  EXPECT_TRUE(corrupt.err.starts_with("kaligron: the datafile $SETDATA is corrupt: set 3"))
      << corrupt.err;
  EXPECT_EQ(std::count(corrupt.err.begin(), corrupt.err.end(), '\n'), 1);
  EXPECT_EQ(corrupt.out, "");

  // A reader that went away ends the output quietly; a full disk says so.
  CliInput closedOutput = fed(std::string(200000, 'A') + "\n");
  closedOutput.closedOutput = true;
  const CliResult closed = kaligron({"-f", "1", "-"}, closedOutput);
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.err, "");
  CliInput full;
  full.outputPath = "/dev/full";
  const CliResult onFullDisk = kaligron({"-f", "1", "A"}, full);
  EXPECT_EQ(onFullDisk.status, 1);
  EXPECT_EQ(onFullDisk.err, "kaligron: standard output: No space left on device\n");
}

TEST(CommandLineMode, EachInputLineIsOutBeforeTheNextIsRead) {
  // Set 49 has no gap between bands: the last row of a line is out before the next line.
  const std::string one = kaligron({"-f", "49", "A"}).out;
  const std::string two = kaligron({"-f", "49", "-"}, fed("A\nB\n")).out;
  const std::vector<std::string> seen =
      testsupport::outputAfterEachLine(KALIGRON_BINARY, {"-f", "49", "-"}, {"A", "B"});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], one);
  EXPECT_EQ(seen[1], two);
}

TEST(CommandLineMode, StandardInputStreamsInFlatMemory) {
  std::string few, many;
  for (int i = 0; i < 1000; ++i) few += "HELLO WORLD\n";
  for (int i = 0; i < 100; ++i) many += few;
  CliInput fewLines = fed(few), manyLines = fed(many);
  fewLines.measurePeak = manyLines.measurePeak = true;
  const CliResult small = kaligron({"-f", "1"}, fewLines);
  const CliResult large = kaligron({"-f", "1"}, manyLines);
  ASSERT_EQ(small.status, 0);
  ASSERT_EQ(large.status, 0);
  EXPECT_EQ(large.out.size(), small.out.size() * 100 + 99);  // a blank row between the runs
  EXPECT_LE(large.peakKilobytes, small.peakKilobytes + 512)
      << "1,000 lines: " << small.peakKilobytes << " KB; 100,000 lines: " << large.peakKilobytes
      << " KB";
}

// --list and --all against what the datafile holds and what one set draws.
TEST(CommandLineMode, ListAndAll) {
  struct Case {
    std::vector<std::string> arguments;
    int set;
    std::string line;                    // --list: the set's line; --all: its heading
    std::vector<std::string> drawnLike;  // --all: the same drawing as these arguments, if any
  };
  const Case cases[] = {
      {{"-L"}, 2, " 2  Tall Block              4 rows  15 letters a line  4 lines", {}},
      {{"--list"}, 54, "54  Poster                  7 rows   5 letters a line  3 lines", {}},
      {{"--all", "HI"}, 3, "3 Mini Block: 7 columns wide, unbroken from -w 12", {"-f", "3", "HI"}},
      {{"--all"}, 1, "1 Block: 29 columns wide, unbroken from -w 36", {"-f", "1", "BLOCK"}},
      {{"--all"},
       54,
       "54 Poster: 63 columns wide, unbroken from -w 90 (a word broken between letters)",
       {"-f", "54", "POSTER"}},
      {{"--all", "-w", "40", "AB", "CD", "EF"},
       54,
       "54 Poster: 25 columns wide, unbroken from -w 103",
       {"-f", "54", "-w", "40", "AB CD EF"}},
      {{"--all", "-w", "40", "AB", "CD", "EF", "GH"},
       54,
       "54 Poster: 25 columns wide, unbroken from -w 135 (more than the screen holds: 3 lines)",
       {"-f", "54", "-w", "40", "AB CD EF GH"}},
      {{"--all", "-w", "40", "HELLO", "WORLD"},
       54,
       "54 Poster: 26 columns wide, unbroken from -w 150 (more than the screen holds: 3 lines; a "
       "word broken between letters)",
       {"-f", "54", "-w", "40", "HELLO WORLD"}},
      // Twelve letters are all that set 1 takes, but these are too wide for a line.
      {{"--all", "WWWWWWWWWWWW"},
       1,
       "1 Block: 71 columns wide, unbroken from -w 104 (a word broken between letters)",
       {"-f", "1", "WWWWWWWWWWWW"}},
      {{"--all", "HI HI HI HI HI"},
       1,
       "1 Block: 60 columns wide, unbroken from -w 64 (more than the screen holds: 12 letters a "
       "line)",
       {"-f", "1", "HI HI HI HI HI"}},
      {{"--all", "-w", "200", "WWWWWWWWWWWW"},
       1,
       "1 Block: 95 columns wide, unbroken from -w 104 (more than the screen holds: 80 columns)",
       {"-f", "1", "-w", "200", "WWWWWWWWWWWW"}},
      // The width is the text's own: neither the centring nor the offset counts; the -w that
      // holds it includes the offset.
      {{"--all", "-c", "X"},
       1,
       "1 Block: 5 columns wide, unbroken from -w 12",
       {"-f", "1", "-c", "X"}},
      {{"--all", "--offset", "5", "X"},
       1,
       "1 Block: 5 columns wide, unbroken from -w 17",
       {"-f", "1", "--offset", "5", "X"}},
      {{"--all", "-w", "20", "HI"}, 54, "54 Poster: not drawn (its widest glyph needs -w 28)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CliResult result = kaligron(c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    if (c.arguments[0] == "-L" || c.arguments[0] == "--list") {
      ASSERT_EQ(lines.size(), 54u);
      EXPECT_EQ(lines[static_cast<std::size_t>(c.set - 1)], c.line);
      continue;
    }
    // Entries are one blank line apart, each a heading and its rows.
    const std::string heading =
        std::to_string(c.set) + " " + std::string(app::setName(c.set)) + ":";
    const auto start = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.starts_with(heading); });
    ASSERT_NE(start, lines.end());
    EXPECT_EQ(*start, c.line);
    // A set not drawn has its heading alone.
    const std::vector<std::string> drawing =
        c.drawnLike.empty() ? std::vector<std::string>() : linesOf(kaligron(c.drawnLike).out);
    EXPECT_EQ(std::vector<std::string>(start + 1, start + 1 + static_cast<long>(drawing.size())),
              drawing);
    if (c.set < 54) {
      EXPECT_TRUE(start[static_cast<long>(drawing.size()) + 1].empty());
    }
  }
}

// "--all -" streams: each input line is drawn in every set before the next is read; without
// "-" --all draws the sets' names and leaves standard input alone.
TEST(CommandLineMode, AllDrawsEachInputLineInEverySet) {
  const std::string hi = kaligron({"--all", "HI"}).out;
  const std::string ab = kaligron({"--all", "AB"}).out;
  const CliResult streamed = kaligron({"--all", "-"}, fed("HI\n\nAB\n"));
  EXPECT_EQ(streamed.status, 0) << streamed.err;
  EXPECT_EQ(streamed.out, hi + "\n" + ab);  // the empty line draws nothing
  const std::vector<std::string> seen =
      testsupport::outputAfterEachLine(KALIGRON_BINARY, {"--all", "-"}, {"HI", "AB"});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], hi);
  EXPECT_EQ(kaligron({"--all"}, fed("HI\n")).out, kaligron({"--all"}).out);
}

TEST(CommandLineMode, OptionsParsed) {
  struct Case {
    std::vector<std::string> arguments;
    std::function<bool(const app::CliOptions&)> holds;
  };
  const Case cases[] = {
      {{"-cf3", "A"}, [](const auto& o) { return o.center && o.set == 3 && o.text == "A"; }},
      {{"-f", "07"}, [](const auto& o) { return o.set == 7 && o.readInput; }},
      {{"--font", "LED matrix"}, [](const auto& o) { return o.set == 49; }},
      {{"-Easc", "-w", "300", "--offset", "79"},
       [](const auto& o) { return o.format == app::ExportFormat::asc && o.offset == 79; }},
      {{"/CHK", "-L"}, [](const auto& o) { return o.checkDatafile && o.list; }},
      {{"-", "A"}, [](const auto& o) { return !o.readInput && o.text == "- A"; }},
      {{"-c", "--", "-"}, [](const auto& o) { return !o.readInput && o.text == "-"; }},
      {{"--fg=31", "--bg=0"},
       [](const auto& o) { return o.foreground == 31 && o.background == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_TRUE(app::commandLineMode(c.arguments));
    EXPECT_TRUE(c.holds(app::parseCliOptions(c.arguments)));
  }
  EXPECT_FALSE(app::commandLineMode({"HELLO", "/NC"}));
}

}  // namespace
