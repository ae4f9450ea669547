// The command-line mode, run as a shell runs it: its errors and failures, its streaming of
// standard input, the list of sets, and its options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/set_names.h"
#include "support/cli_process.h"
#include "support/cli_test_support.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::fed;
using testsupport::joined;
using testsupport::kaligron;
using testsupport::linesOf;
using testsupport::TempFolder;

// What a bad command line is answered with on standard error.
struct ErrorCase {
  std::vector<std::string> arguments;
  int status;
  std::string message;
};

const ErrorCase kErrorCases[] = {
    {{"-q"}, 2, "-q: unknown option (see --help)"},
    {{"--bogus=1"}, 2, "--bogus=1: unknown option (see --help)"},
    {{"-f", "99", "A"}, 2, "-f 99: no such set (1-54, or a name from --list)"},
    {{"-f", "\x1b]0;pwn\a", "A"},
     2,
     "-f \\e]0;pwn\\x07: no such set (1-54, or a name from --list) or FIGfont (FIGfonts looked "
     "for in /usr/share/figlet, /usr/local/share/figlet)"},
    {{"--bad\nname"}, 2, "--bad\\nname: unknown option (see --help)"},
    {{"--font=none", "A"},
     2,
     "--font none: no such set (1-54, or a name from --list) or FIGfont (FIGfonts looked for "
     "in /usr/share/figlet, /usr/local/share/figlet)"},
    {{"-f"}, 2, "-f: needs a value (see --help)"},
    {{"-E", "gif", "A"}, 2, "-E gif: no such format (utf8, ans, asc or html)"},
    {{"--fg", "32", "A"},
     2,
     "--fg 32: not a colour 0-15 or a name: black, blue, green, cyan, red, magenta, brown, "
     "light-grey, dark-grey, light-blue, light-green, light-cyan, light-red, light-magenta, "
     "yellow, white"},
    {{"--fg", "pink", "A"},
     2,
     "--fg pink: not a colour 0-15 or a name: black, blue, green, cyan, red, magenta, brown, "
     "light-grey, dark-grey, light-blue, light-green, light-cyan, light-red, light-magenta, "
     "yellow, white"},
    {{"--fg", "0", "A"}, 2, "--fg black on --bg black: the letters would not show"},
    {{"--fg", "red", "--bg", "4", "A"}, 2, "--fg red on --bg red: the letters would not show"},
    {{"--bg", "7", "A"}, 2, "--fg light-grey on --bg light-grey: the letters would not show"},
    {{"--bg", "8", "A"},
     2,
     "--bg 8: not a background 0-7 or a name: black, blue, green, cyan, red, magenta, brown, "
     "light-grey"},
    {{"--bg", "yellow", "A"},
     2,
     "--bg yellow: not a background 0-7 or a name: black, blue, green, cyan, red, magenta, "
     "brown, light-grey"},
    {{"--gradient", "red", "A"},
     2,
     "--gradient red: not two or more colours C1,C2,...: each #RRGGBB or a colour 0-15 or a "
     "name: black, blue, green, cyan, red, magenta, brown, light-grey, dark-grey, light-blue, "
     "light-green, light-cyan, light-red, light-magenta, yellow, white"},
    {{"--palette", "pastel", "A"},
     2,
     "--palette pastel: no such palette (rainbow, fire, ice or metal)"},
    {{"--gradient", "red,blue", "--fg", "2", "A"}, 2, "--gradient and --fg: choose one"},
    {{"--gradient", "red,blue", "--palette", "ice", "A"},
     2,
     "--gradient and --palette: choose one"},
    {{"--across", "A"}, 2, "--across: needs --gradient or --palette"},
    {{"--palette", "ice", "--across", "--diagonal", "A"}, 2, "--across and --diagonal: choose one"},
    {{"--palette", "ice", "--all"}, 2, "--all and --palette: one colour only"},
    {{"-E", "asc", "--palette", "ice", "A"}, 2, "--palette: -E asc holds no colours"},
    {{"--color-depth", "256", "A"}, 2, "--color-depth: needs --gradient or --palette"},
    {{"--palette", "ice", "--color-depth", "8", "A"}, 2, "--color-depth 8: not 16, 256 or 24"},
    {{"-E", "ans", "--palette", "ice", "--color-depth", "256", "A"},
     2,
     "--color-depth: only utf8 has a colour depth"},
    {{"--sauce", "A"}, 2, "--sauce: only -E ans ends in a SAUCE record"},
    {{"-E", "ans", "--title", "T", "A"}, 2, "--title: needs --sauce"},
    {{"-E", "ans", "--sauce", "--author", "abcdefghijklmnopqrstu", "A"},
     2,
     "--author abcdefghijklmnopqrstu: longer than 20 characters"},
    {{"-E", "ans", "--sauce", "--title", "\u263a\u20ac", "A"},
     2,
     "--title \u263a\u20ac: holds a character outside code page 437"},
    {{"--show", "X.ANS", "HI"}, 2, "--show: takes no TEXT"},
    {{"--show", "X.ANS", "-f", "2"}, 2, "--show and -f: the file is shown as it is"},
    {{"--show", "X.ANS", "--fg", "2"}, 2, "--show and --fg: the file is shown as it is"},
    {{"--color", "sometimes", "A"}, 2, "--color sometimes: not auto, always or never"},
    {{"--offset", "80", "A"}, 2, "--offset 80: outside 0-79 columns"},
    {{"--offset", "-1", "A"}, 2, "--offset -1: not a number of columns (0-79)"},
    {{"-w", "40", "--offset", "40", "A"}, 2, "--offset 40: outside 0-39 columns"},
    {{"-w", "1001", "--offset", "90", "-E", "asc", "A"}, 2, "-w 1001: outside 1-1000 columns"},
    {{"--offset", "90", "-E", "asc", "A"}, 2, "--offset 90: outside 0-79 columns"},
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
    {{"-E", "ans", "-w", "40", "A"}, 2, "-E ans and -w: ans and asc are 80 columns wide"},
    {{"--export=asc", "--width=200", "A"},
     2,
     "--export asc and --width: ans and asc are 80 columns wide"},
    {{"-E", "asc", "--bg", "1", "A"}, 2, "-E asc and --bg: asc holds no colours"},
    {{"-E", "asc", "--fg", "12", "A"}, 2, "-E asc and --fg: asc holds no colours"},
    {{"-E", "asc", "--color", "never", "A"}, 2, "-E asc and --color: asc holds no colours"},
    {{"-E", "html", "--color=always", "A"},
     2,
     "-E html and --color: html always holds its colours"},
    {{"--list", "--font=3"}, 2, "--list and --font: the list shows every set"},
    {{"-L", "-c"}, 2, "--list and -c: the list draws no letters"},
    {{"-L", "-w", "40"}, 2, "--list and -w: the list draws no letters"},
    {{"-L", "--offset", "3"}, 2, "--list and --offset: the list draws no letters"},
    {{"-L", "--bg", "1"}, 2, "--list and --bg: the list draws no letters"},
    {{"-L", "-"}, 2, "--list and -: the list reads no input"},
    {{"--all", "-f", "3", "HI"}, 2, "--all and -f: --all draws every set"},
    {{"-L", "--upper"}, 2, "--list and --upper: the list draws no letters"},
    {{"--export-font", "3", "--upper"},
     2,
     "--export-font and --upper: the font holds the letters alone"},
    {{"--upper=1", "A"}, 2, "--upper: takes no value"},
};

TEST(CommandLineMode, ErrorsAreOneLineAndNothingOnStandardOutput) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.arguments.front());
    const CliResult result = kaligron(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, "kaligron: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

// A character the set has no glyph for, and no base letter, is its blank glyph; standard error
// names each once after the drawing, with status 0.
TEST(CommandLineMode, SaysOnceWhichCharactersASetCouldNotDraw) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string sameAs;  // drawn as this text, with the blank glyph where a glyph is missing
    std::string err;
  } cases[] = {
      {"one character, twice",
       {"-f", "1", "a\u2603b\u2603"},
       "",
       "a b ",
       "kaligron: set 1 has no glyph for \u2603 (U+2603)\n"},
      {"each once, in the order met, over the lines of standard input",
       {"-f", "2"},
       "x~\n\u2603~\n",
       "x \n  ",
       "kaligron: set 2 has no glyph for ~ (U+007E), \u2603 (U+2603)\n"},
      {"a control character by its number alone",
       {"-f", "1",
        "A\x01"
        "B"},
       "",
       "A B",
       "kaligron: set 1 has no glyph for (U+0001)\n"},
      {"letters with diacritics are drawn",
       {"-f", "1", "caf\u00e9 \u00fcber stra\u00dfe \u0141\u00f3d\u017a"},
       "",
       "cafe uber strasse Lodz",
       ""},
      {"--upper draws them as capitals",
       {"-f", "1", "--upper", "caf\u00e9 stra\u00dfe"},
       "",
       "CAFE STRASSE",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult got = kaligron(c.arguments, fed(c.input));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, c.err);
    const CliResult drawn = kaligron({"-f", c.arguments[1], "--", c.sameAs});
    EXPECT_EQ(got.out, drawn.out);
  }
  // --all: a line for each set.
  const CliResult all = kaligron({"--all", "\u2603"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(linesOf(all.err).size(), 54u);
  EXPECT_TRUE(all.err.starts_with("kaligron: set 1 has no glyph for \u2603 (U+2603)\n"));
}

TEST(CommandLineMode, DatafileAndOutputFailures) {
  const TempFolder folder;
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
    // A value from the environment is echoed with its control characters escaped.
    CliInput strange = nowhere;
    strange.environment = {{"KALIGRON", "\x1b[2J\nX"}};
    const CliResult escaped = testsupport::runCli(alone, {"-f", "1", "A"}, strange);
    EXPECT_NE(escaped.err.find(", \\e[2J\\nX/$SETDATA"), std::string::npos) << escaped.err;
    EXPECT_EQ(std::count(escaped.err.begin(), escaped.err.end(), '\n'), 1);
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
  // Past the file-size limit of the shell's ulimit -f: a message, not death by SIGXFSZ.
  CliInput limited;
  limited.outputPath = folder.write("limited.ans", "");
  limited.fileSizeLimit = 0;
  const CliResult overLimit = kaligron({"-f", "1", "-E", "ans", "A"}, limited);
  EXPECT_EQ(overLimit.status, 1);
  EXPECT_EQ(overLimit.err, "kaligron: standard output: File too large\n");
}

// A standard descriptor the caller closed is no place for the next file: a closed input reads
// as empty, a closed output fails to write, and the datafile is never read as either.
TEST(CommandLineMode, ClosedStandardDescriptorsStayClosedToFiles) {
  struct Case {
    const char* name;
    std::vector<int> closed;
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"input closed", {0}, {"-f", "1"}, 0, ""},
      {"input closed, every set", {0}, {"--all", "-"}, 0, ""},
      {"output closed",
       {1},
       {"-f", "1", "A"},
       1,
       "kaligron: standard output: Bad file descriptor\n"},
      {"input and output closed", {0, 1}, {"-f", "1", "-E", "asc"}, 0, ""},
      {"error closed, an unknown option", {2}, {"-x"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliInput input;
    input.closedDescriptors = c.closed;
    const CliResult result = kaligron(c.arguments, input);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out.size(), 0u);
    EXPECT_EQ(result.err, c.err);
  }
}

// A CR, an LF or a CR LF ends a line, on standard input and in the text given.
TEST(CommandLineMode, CrLfAndCrLfEachEndALine) {
  const std::string lines = kaligron({"-f", "1", "-"}, fed("AB\nCD\n")).out;
  ASSERT_FALSE(lines.empty());
  for (const char* input : {"AB\rCD\r", "AB\r\nCD\r\n", "AB\rCD", "AB\r\nCD"}) {
    SCOPED_TRACE(input);
    EXPECT_EQ(kaligron({"-f", "1", "-"}, fed(input)).out, lines);
    EXPECT_EQ(kaligron({"-f", "1", "--", input}).out, lines);
  }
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

// A line without an end is drawn band by band as it comes: 1 MB, 100 MB (16 MB under the
// sanitizers) and endless input take the same memory, in the drawn forms and in the file forms.
// Zero bytes draw blank glyphs, so nothing is written.
TEST(CommandLineMode, ALineWithoutAnEndStreamsInFlatMemory) {
  struct Run {
    const char* name;
    CliInput input;
    std::vector<std::string> format;
  };
  CliInput endless;
  endless.inputPath = "/dev/zero";
  endless.runForMilliseconds = 1000;
  const std::vector<std::string> utf8 = {}, asc = {"-E", "asc"},
                                 gradient = {"--color", "always", "--gradient", "red,blue"};
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t kLong = 16 << 20;  // what the sanitizers get through in a few seconds
#else
  constexpr std::size_t kLong = 100 << 20;
#endif
  const std::vector<Run> runs = {{"1 MB", fed(std::string(1 << 20, '\0')), utf8},
                                 {"1 MB", fed(std::string(1 << 20, '\0')), asc},
                                 {"long", fed(std::string(kLong, '\0')), utf8},
                                 {"endless", endless, utf8},
                                 {"endless", endless, asc},
                                 {"endless", endless, gradient}};
  long least = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(std::string(run.name) + (run.format.empty() ? " utf8" : " " + run.format.back()));
    CliInput input = run.input;
    input.measurePeak = input.inputPath.empty();
    // The address sanitizer keeps freed memory out of use for a while, which would look like
    // growth; elsewhere the variable means nothing.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string before =
        sanitizer != nullptr && *sanitizer != '\0' ? sanitizer + std::string(":") : "";
    input.environment.emplace_back(
        "ASAN_OPTIONS", before + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    std::vector<std::string> arguments = {"-f", "1"};
    arguments.insert(arguments.end(), run.format.begin(), run.format.end());
    const CliResult result = kaligron(arguments, input);
    if (input.inputPath.empty()) {
      EXPECT_EQ(result.status, 0) << result.err;
    }
    // At most the one note that zero bytes have no glyph.
    EXPECT_LE(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    ASSERT_GT(result.peakKilobytes, 0);
    if (least == 0) least = result.peakKilobytes;
    EXPECT_LE(result.peakKilobytes, least + 512)
        << result.peakKilobytes << " KB, 1 MB: " << least << " KB";
  }
}

// --list and --all against what the datafile holds and what one set draws.
struct ListCase {
  std::vector<std::string> arguments;
  int set;
  std::string line;                    // --list: the set's line; --all: its heading
  std::vector<std::string> drawnLike;  // --all: the same drawing as these arguments, if any
};

const ListCase kListAndAllCases[] = {
    {{"-L"}, 2, " 2  Tall Block              4 rows  15 letters a line  4 lines", {}},
    {{"--list"}, 54, "54  Poster                  7 rows   5 letters a line  3 lines", {}},
    {{"--all", "HI"}, 3, "3 Mini Block: 7 columns wide, unbroken from -w 12", {"-f", "3", "HI"}},
    {{"--all"}, 1, "1 Block: 27 columns wide, unbroken from -w 35", {"-f", "1", "Block"}},
    {{"--all"},
     54,
     "54 Poster: 62 columns wide, unbroken from -w 72 (more than the screen holds: 5 letters a "
     "line)",
     {"-f", "54", "Poster"}},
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
     "1 Block: 5 columns wide, unbroken from -w 16",
     {"-f", "1", "-c", "X"}},
    {{"--all", "--offset", "5", "X"},
     1,
     "1 Block: 5 columns wide, unbroken from -w 21",
     {"-f", "1", "--offset", "5", "X"}},
    {{"--all", "-w", "20", "HI"}, 54, "54 Poster: not drawn (its widest glyph needs -w 28)", {}},
};

TEST(CommandLineMode, ListAndAll) {
  for (const ListCase& c : kListAndAllCases) {
    SCOPED_TRACE(c.arguments.back());
    const CliResult result = kaligron(c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = linesOf(result.out);
    if (c.arguments[0] == "-L" || c.arguments[0] == "--list") {
      // The 54 sets, then a blank line before the FIGfonts found.
      ASSERT_GE(lines.size(), 54u);
      if (lines.size() > 54) {
        EXPECT_TRUE(lines[54].empty());
      }
      EXPECT_EQ(lines[static_cast<std::size_t>(c.set - 1)], c.line);
      continue;
    }
    // Entries are one blank line apart, each a heading and its rows.
    const std::string heading =
        std::to_string(c.set) + " " + std::string(cli::setName(c.set)) + ":";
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
// The -w that --all names for a set is accepted and holds the text on one line; one column
// less is refused or breaks it.
TEST(CommandLineMode, AllNamesTheNarrowestWidthThatHoldsTheText) {
  const auto drawing = [](const std::vector<std::string>& arguments) {
    const CliResult result = kaligron(arguments);
    return result.status == 0 ? std::optional<std::string>(result.out) : std::nullopt;
  };
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{}, {"--offset", "5"}}) {
    for (const std::string text : {"A", "W I", "HELLO WORLD", "10:30!"}) {
      std::vector<std::string> all = {"--all", text};
      all.insert(all.end(), options.begin(), options.end());
      const std::vector<std::string> headings = linesOf(kaligron(all).out);
      for (int set = 1; set <= 54; ++set) {
        SCOPED_TRACE(text + " in set " + std::to_string(set) + (options.empty() ? "" : " offset"));
        const std::string from = "unbroken from -w ";
        const auto heading = std::find_if(headings.begin(), headings.end(), [&](const auto& l) {
          return l.starts_with(std::to_string(set) + " ") && l.find(from) != l.npos;
        });
        ASSERT_NE(heading, headings.end());
        const int width = std::stoi(heading->substr(heading->find(from) + from.size()));
        std::vector<std::string> drawn = {"-f", std::to_string(set), text};
        drawn.insert(drawn.end(), options.begin(), options.end());
        const auto at = [&](int w) {
          std::vector<std::string> arguments = drawn;
          arguments.insert(arguments.end(), {"-w", std::to_string(w)});
          return drawing(arguments);
        };
        const std::optional<std::string> widest = at(1000);
        ASSERT_TRUE(widest);
        EXPECT_EQ(at(width), widest) << "-w " << width;
        const std::optional<std::string> narrower = at(width - 1);
        EXPECT_TRUE(!narrower || *narrower != *widest) << "-w " << width - 1 << " holds it too";
      }
    }
  }
}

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
    std::function<bool(const cli::CliOptions&)> holds;
  };
  const Case cases[] = {
      {{"-cf3", "A"}, [](const auto& o) { return o.center && o.set == 3 && o.text == "A"; }},
      {{"-f", "07"}, [](const auto& o) { return o.set == 7 && o.readInput; }},
      {{"--font", "LED matrix"}, [](const auto& o) { return o.set == 49; }},
      {{"-Easc", "--offset", "79"},
       [](const auto& o) { return o.format == cli::ExportFormat::asc && o.offset == 79; }},
      {{"/CHK", "-L"}, [](const auto& o) { return o.checkDatafile && o.list; }},
      {{"-", "A"}, [](const auto& o) { return !o.readInput && o.text == "- A"; }},
      {{"-c", "--", "-"}, [](const auto& o) { return !o.readInput && o.text == "-"; }},
      {{"--fg=31", "--bg=0"},
       [](const auto& o) { return o.foreground == 31 && o.background == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_TRUE(cli::commandLineMode(c.arguments));
    EXPECT_TRUE(c.holds(cli::parseCliOptions(c.arguments)));
  }
  EXPECT_FALSE(cli::commandLineMode({"HELLO", "/NC"}));
}

}  // namespace
