// FIGfonts on the command line, against figlet as the reference where it has the same
// option: the whole output of both programs for the same font, options and text. figlet and
// toilet-fonts must be installed; without them these tests fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_test_support.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::fed;
using testsupport::kaligron;
using testsupport::TempFolder;

// Runs the reference program by its fixed path, through the same runCli helper that the export
// tests use, so status, standard output and standard error come back in the same form as
// kaligron's.
CliResult figlet(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return testsupport::runCli("/usr/bin/figlet", arguments, input);
}

// The whole file as bytes, with no newline translation. A path that can't be opened gives an empty
// string and no error, so a font missing from figlet's folder would be copied as an empty file and
// show up later as a wrong figure.
std::string bytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Our options, figlet's for the same thing, the text as arguments or on standard input.
struct SameAsFiglet {
  // Needs at least two entries, because the trace names a case by ours[1], the font in these
  // cases, and by the last entry.
  std::vector<std::string> ours;
  std::vector<std::string> theirs;
  // Fed to both programs; empty where the text stands in the arguments.
  std::string input;
};

// The expected output comes from running figlet on the spot, so no figures are stored here and the
// test follows whichever fonts are installed.
TEST(FigfontCommandLine, PrintsWhatFigletPrints) {
  // The two lists differ where the programs spell a thing differently: -kw40 is -k -w 40,
  // --right-to-left is -R, and a lone - has no counterpart, as figlet reads standard input when it
  // gets no text. Text beyond ASCII needs -C utf8 on figlet's side, or the two bytes of Ä would be
  // taken as two Latin-1 characters.
  const std::vector<SameAsFiglet> cases = {
      {{"-f", "standard", "Hello,", "World!"}, {"-f", "standard", "Hello,", "World!"}, ""},
      {{"-f", "/usr/share/figlet/slant.flf", "-c", "centred"},
       {"-f", "/usr/share/figlet/slant.flf", "-c", "centred"},
       ""},
      {{"-f", "big", "-r", "-w", "60", "right"}, {"-f", "big", "-r", "-w", "60", "right"}, ""},
      {{"-f", "small", "-kw40", "kerned", "and", "broken"},
       {"-f", "small", "-k", "-w", "40", "kerned", "and", "broken"},
       ""},
      {{"-f", "standard", "--right-to-left", "-S", "abc"},
       {"-f", "standard", "-R", "-S", "abc"},
       ""},
      {{"-f", "ivrit", "--left-to-right", "-l", "abc"}, {"-f", "ivrit", "-L", "-l", "abc"}, ""},
      {{"-f", "standard", "-m", "1", "-W", "-o", "[]()/\\"},
       {"-f", "standard", "-m", "1", "-W", "-o", "[]()/\\"},
       ""},
      {{"--font", "future", "-"}, {"-f", "future", "-C", "utf8"}, "Line one\n  two\n\nthree\n"},
      {{"-f", "mini", "-p", "-w", "30"},
       {"-f", "mini", "-p", "-w", "30"},
       "a paragraph\nof words\n\n  indented next\n"},
      {{"-f", "smblock.tlf", "--", "-dash"}, {"-f", "smblock", "--", "-dash"}, ""},
      {{"-f", "block.flf", "Block"}, {"-f", "block", "Block"}, ""},
      // A FIGfont's own letters with diacritics, not the sets' base letters; --upper a-z only.
      {{"-f", "standard", "Ärger"}, {"-f", "standard", "-C", "utf8", "Ärger"}, ""},
      {{"-f", "standard", "--upper", "abc", "ä"}, {"-f", "standard", "-C", "utf8", "ABC", "ä"}, ""},
      {{"-f", "mono9", "-x", "-w", "1", "wide"}, {"-f", "mono9", "-x", "-w", "1", "wide"}, ""},
      // The last of -c, -l, -r and -x places the rows; a right-to-left font stands right.
      {{"-f", "ivrit", "abc"}, {"-f", "ivrit", "abc"}, ""},
      {{"-f", "ivrit", "-l", "abc"}, {"-f", "ivrit", "-l", "abc"}, ""},
      {{"-f", "ivrit", "-c", "-x", "abc"}, {"-f", "ivrit", "-c", "-x", "abc"}, ""},
      {{"-f", "standard", "-x", "--center", "abc"}, {"-f", "standard", "-x", "-c", "abc"}, ""},
      {{"-f", "standard", "-r", "-l", "abc"}, {"-f", "standard", "-r", "-l", "abc"}, ""},
  };
  for (const SameAsFiglet& c : cases) {
    SCOPED_TRACE(c.ours[1] + " " + c.ours.back());
    const CliResult expected = figlet(c.theirs, fed(c.input));
    // Checked before kaligron runs, since a failed figlet leaves nothing to compare with. This
    // ends the test, while the checks on kaligron below let the remaining cases go on.
    ASSERT_EQ(expected.status, 0) << "figlet could not be run: install figlet and toilet-fonts";
    const CliResult result = kaligron(c.ours, fed(c.input));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Compared byte for byte, so trailing blanks and empty rows count too.
    EXPECT_EQ(result.out, expected.out);
  }
}

// Here kaligron is compared with itself: "abc ä" piped in with --upper must draw as the arguments
// ABC and ä do without it. The letters a-z are raised, the two bytes of ä are left as they are,
// and the blank in the line equals the one that joins two arguments.
TEST(FigfontCommandLine, UpperTakesStandardInputAsItTakesTheArguments) {
  const CliResult piped = kaligron({"-f", "standard", "--upper"}, fed("abc \xC3\xA4\n"));
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, kaligron({"-f", "standard", "ABC", "\xC3\xA4"}).out);
}

// Set 1 and one of figlet's fonts are both called block. The bare name must give the set, the name
// with .flf the font, and the list must tell the user how to reach the font.
TEST(FigfontCommandLine, ASetsNameIsTheSetAndTheFileNameTheFont) {
  EXPECT_EQ(kaligron({"-f", "block", "HI"}).out, kaligron({"-f", "1", "HI"}).out);
  EXPECT_EQ(kaligron({"-f", "block.flf", "HI"}).out, figlet({"-f", "block", "HI"}).out);
  const std::string list = kaligron({"-L"}).out;
  EXPECT_NE(list.find("(-f block is set 1; this font is -f block.flf)"), std::string::npos);
  EXPECT_NE(list.find("standard    /usr/share/figlet/standard.flf"), std::string::npos);
  EXPECT_NE(list.find("  6 rows"), std::string::npos);
}

// The copies put a different figlet font under a shared name in each folder, so the figure drawn
// tells which folder was searched first: small for the -d folder, big for the one in
// KALIGRON_FONTS.
TEST(FigfontCommandLine, ANameIsLookedForInDThenKaligronFontsThenFigletsFolders) {
  const TempFolder folder("figfont-");
  folder.write("first/x.flf", bytesOf("/usr/share/figlet/small.flf"));
  folder.write("second/x.flf", bytesOf("/usr/share/figlet/big.flf"));
  folder.write("second/standard.flf", bytesOf("/usr/share/figlet/mini.flf"));
  CliInput fonts;
  // Two folders joined by a colon. The first is never created, so the search has to pass over it
  // and go on to the second.
  fonts.environment = {{"KALIGRON_FONTS", (folder.path() / "none").string() + ":" +
                                              (folder.path() / "second").string()}};
  const std::string small = figlet({"-f", "small", "x"}).out;
  const std::string big = figlet({"-f", "big", "x"}).out;
  // Both folders hold x.flf; drawing small shows that -d comes before the variable.
  EXPECT_EQ(kaligron({"-d", (folder.path() / "first").string(), "-f", "x", "x"}, fonts).out, small);
  EXPECT_EQ(kaligron({"-f", "x", "x"}, fonts).out, big);
  // The second folder's standard.flf is really mini, so this shows the variable's folders hiding
  // figlet's own font of that name; the next check drops the variable and gets the real one back.
  EXPECT_EQ(kaligron({"-f", "standard", "x"}, fonts).out, figlet({"-f", "mini", "x"}).out);
  EXPECT_EQ(kaligron({"-f", "standard", "x"}).out, figlet({"-f", "standard", "x"}).out);
  // With neither -d nor the variable, x is in no folder searched. An unknown name is status 2,
  // unlike a font file that is found but bad, which is status 1.
  const CliResult missing = kaligron({"-f", "x", "x"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("-f x: no such set"), std::string::npos) << missing.err;
}

// Each bad font file, and each thing in a font's place, is one line naming it, status 1, and
// nothing on standard output; a FIFO is refused without waiting for a writer.
TEST(FigfontCommandLine, ABadFontIsOneLineAndStatusOne) {
  const TempFolder folder("figfont-");
  const std::string damaged = folder.write("damaged.flf", "flf2a$ 2 1 6 0 0\n$@\n$@@\n!@\n");
  const std::string fifo = (folder.path() / "fifo.flf").string();
  // No writer ever opens this FIFO, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory((folder.path() / "folder.flf").string());
  const struct {
    std::string font;
    // The message without the "kaligron: " in front and the line feed behind, which the comparison
    // adds.
    std::string says;
  } cases[] = {
      {damaged,
       damaged + ": line 4: the file ends inside character 33 '!' (after 1 of its 2 lines)"},
      {fifo, fifo + ": is a FIFO, not a font file"},
      {(folder.path() / "folder.flf").string(),
       (folder.path() / "folder.flf").string() + ": is a folder, not a font file"},
      {"/dev/null", "/dev/null: is a device, not a font file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    const CliResult result = kaligron({"-f", c.font, "x"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "kaligron: " + c.says + "\n");
  }
}

// Three outcomes by format: ans refuses a font with a character outside the code page, asc takes a
// plain font, and html takes the font that ans refused.
TEST(FigfontCommandLine, CodePage437OutputTakesOnlyAFontItCanHold) {
  const CliResult refused = kaligron({"-f", "future", "-E", "ans", "x"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "kaligron: /usr/share/figlet/future.tlf: its drawing holds '\u257B' (U+257B), which "
            "code page 437 lacks; ans and asc are code page 437 (utf8 and html draw it)\n");
  // A plain font's rows as the file's lines: 79 columns, CR LF, the closing blank line.
  const CliResult asc = kaligron({"-f", "standard", "-E", "asc", "Hi"});
  ASSERT_EQ(asc.status, 0) << asc.err;
  std::string expected;
  for (const std::string& row : testsupport::linesOf(figlet({"-f", "standard", "Hi"}).out)) {
    // Rows holding nothing but blanks are left out of the expected file. "Hi" has no descender, so
    // the bottom row of its figure goes this way.
    if (row.find_first_not_of(' ') == std::string::npos) continue;
    // A row of 9 bytes gets 70 blanks. Bytes stand for columns here, which holds while the font
    // draws in ASCII, and a row must not exceed 79 or the unsigned subtraction wraps round.
    expected += row + std::string(79 - row.size(), ' ') + "\r\n";
  }
  EXPECT_EQ(asc.out, expected + " \r\n");
  const CliResult html = kaligron({"-f", "future", "-E", "html", "<&>"});
  EXPECT_EQ(html.status, 0);
  EXPECT_NE(html.out.find("<pre class=\"fg7 bg0\">"), std::string::npos);
}

// Covers figlet's options given without a FIGfont, the sets' options given with one, and values
// that don't fit, such as -m x or --kerning=yes. All are usage errors: status 2, one line, nothing
// drawn.
TEST(FigfontCommandLine, FigletsOptionsAreForAFigfontOnly) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"-k", "x"},
                                             {"-f", "3", "-m", "5", "x"},
                                             {"-d", "/tmp", "x"},
                                             {"-f", "standard", "-m", "x"},
                                             {"-f", "standard", "--offset", "3", "x"},
                                             {"-f", "standard", "--palette", "fire", "x"},
                                             {"-f", "standard", "-E", "ans", "--sauce", "x"},
                                             {"--kerning=yes", "-f", "standard", "x"}}) {
    // Reads arguments[1], so a new case needs at least two arguments.
    SCOPED_TRACE(arguments.front() + " " + arguments[1]);
    const CliResult result = kaligron(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

TEST(FigfontCommandLine, AllDrawsTheTextInEveryFigfontAfterTheSets) {
  const CliResult all = kaligron({"--all", "-w", "200", "Ok"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::size_t heading = all.out.find("\nFIGfont standard (/usr/share/figlet/standard.flf)\n");
  ASSERT_NE(heading, std::string::npos);
  // 54 is the last set, so its heading must come first. Were it absent, find would give npos, the
  // largest value, and this check would fail as well.
  EXPECT_GT(heading, all.out.find("54 Poster:"));
  const std::string figure = figlet({"-f", "standard", "-w", "200", "Ok"}).out;
  // The search starts past the heading's leading line feed and so finds the one that ends it; the
  // figure begins right after. It is cut to figlet's length because more fonts may follow.
  EXPECT_EQ(all.out.substr(all.out.find('\n', heading + 1) + 1, figure.size()), figure);
}

}  // namespace

namespace {

// Standard input goes out as it comes, and a line of any length takes no more memory than a
// short one: the layout holds one line of the figure, never the text.
TEST(FigfontCommandLine, StandardInputStreamsInFlatMemory) {
  const std::vector<std::string> seen =
      testsupport::outputAfterEachLine(KALIGRON_BINARY, {"-f", "standard"}, {"Hi", "Yo"});
  // Guards the index below.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], figlet({"-f", "standard", "Hi"}).out);
  CliInput shortLine = fed("Hello\n");
  // 1,048,576 letters and no blank, so there is no word break to help the layout.
  CliInput longLine = fed(std::string(1 << 20, 'a') + "\n");
  shortLine.measurePeak = longLine.measurePeak = true;
  const CliResult small = kaligron({"-f", "standard"}, shortLine);
  const CliResult large = kaligron({"-f", "standard"}, longLine);
  // A run that stopped early would use little memory and pass the comparison below for the wrong
  // reason.
  ASSERT_EQ(large.status, 0) << large.err;
  // The margin of 512 KB is half the long line's 1 MiB, so a program that kept the whole line in
  // memory would exceed it.
  EXPECT_LE(large.peakKilobytes, small.peakKilobytes + 512)
      << "a short line: " << small.peakKilobytes
      << " KB; 1 MiB on one line: " << large.peakKilobytes << " KB";
}

}  // namespace
