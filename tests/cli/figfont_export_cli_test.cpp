// Every set written as a FIGfont and drawn back by FIGlet: its rows at full width are the rows
// the command line prints, for letters, digits and punctuation; and the option's errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/set_names.h"
#include "figlet_support.h"
#include "support/cli_process.h"
#include "support/cli_test_support.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using figlet_testing::atFullWidth;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::fed;
using testsupport::kaligron;
using testsupport::linesOf;
using testsupport::TempFolder;

// One text drawn by both programs. A line feed in it decides how both receive it, so a case needs
// no separate flag for standard input.
struct TextCase {
  const char* name;
  std::vector<std::string> figletOptions;  // before the text
  std::string text;                        // an argument, or standard input when it has a LF
};

// All 8 texts are drawn in all 54 sets. The program's command line gives figlet no -- before a
// text, so none here may begin with a hyphen.
const TextCase kTexts[] = {
    {"capitals", {}, "ABCDEFGHIJKLM NOPQRSTUVWXYZ"},
    {"lower case, drawn as capitals", {}, "abcdefghijklm nopqrstuvwxyz"},
    {"digits", {}, "0123456789"},
    {"the set's punctuation", {}, ".,!?'\"-+=:;/()&#@*%"},
    {"punctuation without a glyph: the blank glyph", {}, "<[{$\\^_`|~}]>"},
    {"blanks first, last and twice", {}, "  Hi,  ho! "},
    {"lines of standard input, one empty", {}, "Kal 1\n\n2 GRON?\n"},
    // FIGlet takes bytes as Latin-1 unless told UTF-8.
    {"beyond ASCII: required, and missing", {"-C", "utf8"}, "Ä-ö ß é€☃"},
};

// The font's file in build/flf that `make fonts` wrote for the set: kaligron-NAME.flf for the
// font source NN-NAME.txt.
fs::path builtFont(int set) {
  // Exactly two digits, a hyphen and the closing NUL: set 3 gives "03-". A number of three digits
  // would lose its hyphen to the cut.
  char prefix[4];
  std::snprintf(prefix, sizeof prefix, "%02d-", set);
  for (const auto& entry : fs::directory_iterator(fs::path(KALIGRON_SOURCE_DIR) / "fonts")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".txt")) {
      // The 7 is the 3 characters of the prefix plus the 4 of ".txt": 01-block.txt has 12
      // characters, so 5 are taken from position 3 and the result is kaligron-block.flf.
      return fs::path(KALIGRON_FIGFONTS_DIR) /
             ("kaligron-" + name.substr(3, name.size() - 7) + ".flf");
    }
  }
  // No source has this number. The empty path reads as empty contents, so the comparison with an
  // exported font fails rather than being skipped.
  return {};
}

// A file that can't be opened gives an empty string, so a font that was not built shows as a
// difference.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The parameter is the set's number; nothing is shared between sets.
class EverySetThroughFiglet : public ::testing::TestWithParam<int> {};

// The exported font is first held against the built one, then written to a temporary file for
// figlet to load. Both programs draw the same texts, and kaligron's rows are brought to full width
// before the comparison.
TEST_P(EverySetThroughFiglet, FigletPrintsTheRowsOfTheCommandLine) {
  const std::string figlet = figlet_testing::figletProgram();
  ASSERT_FALSE(figlet.empty()) << figlet_testing::kFigletMissing;
  const std::string set = std::to_string(GetParam());
  const CliResult exported = kaligron({"--export-font", set});
  ASSERT_EQ(exported.status, 0);
  EXPECT_EQ(exported.err, "");
  // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole fonts.
  EXPECT_TRUE(contentsOf(builtFont(GetParam())) == exported.out)
      << "make fonts wrote another font than --export-font for " << builtFont(GetParam());
  const TempFolder folder;
  const std::string font = folder.write("set.flf", exported.out);
  const std::size_t height = figlet_testing::heightOf(exported.out);

  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    const bool input = c.text.find('\n') != std::string::npos;
    // A width of 1000 on both sides keeps the programs from breaking a text into bands at
    // different places.
    std::vector<std::string> figletArguments = {"-f", font, "-w", "1000"};
    figletArguments.insert(figletArguments.end(), c.figletOptions.begin(), c.figletOptions.end());
    std::vector<std::string> kaligronArguments = {"-f", set, "-w", "1000"};
    if (input) {
      // Tells kaligron to read standard input; figlet does so by itself when it gets no text
      // argument.
      kaligronArguments.push_back("-");
    } else {
      figletArguments.push_back(c.text);
      kaligronArguments.insert(kaligronArguments.end(), {"--", c.text});
    }
    const CliResult drawn = kaligron(kaligronArguments, fed(input ? c.text : ""));
    // The text is fed even when it is also an argument, which does no harm: figlet leaves standard
    // input alone once it has a text.
    const CliResult figletDrawn = testsupport::runCli(figlet, figletArguments, fed(c.text));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(figletDrawn.status, 0) << figletDrawn.err;
    const std::vector<std::string> figletRows = linesOf(figletDrawn.out);
    // figlet's rows serve twice, as the expected value and as the guide by which kaligron's rows
    // are widened.
    EXPECT_EQ(figletRows, atFullWidth(linesOf(drawn.out), figletRows, height));
  }
}

// Range leaves out its end, so this runs sets 1 to 54.
INSTANTIATE_TEST_SUITE_P(Sets, EverySetThroughFiglet, ::testing::Range(1, 55));

TEST(ExportFontOption, ASetByNumberOrName) {
  const CliResult byNumber = kaligron({"--export-font", "12"});
  const CliResult byName = kaligron({"--export-font=" + std::string(cli::setName(12))});
  ASSERT_EQ(byNumber.status, 0);
  // "flf2a" is the signature that opens a FIGfont. A failure shows just the first 40 bytes of the
  // output.
  EXPECT_TRUE(byNumber.out.starts_with("flf2a")) << byNumber.out.substr(0, 40);
  // The line feeds at both ends make this match a whole line of the font's text, not a part of
  // one.
  const std::string comment = "\nKaligron set 12: " + std::string(cli::setName(12)) + "\n";
  EXPECT_NE(byNumber.out.find(comment), std::string::npos);
  EXPECT_TRUE(byName.out == byNumber.out) << "--export-font " << cli::setName(12);
}

// An option that can't affect the font is an error with status 2, not silently ignored, and the
// message names the option at fault. Set 55 is the first number past the last set.
TEST(ExportFontOption, OptionsThatWouldChangeNothingAreRefused) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--export-font", "55"}, "--export-font 55: no such set (1-54, or a name from --list)"},
      {{"--export-font"}, "--export-font: needs a value (see --help)"},
      {{"--export-font", "1", "HI"}, "--export-font: takes no TEXT"},
      {{"--export-font", "1", "-"}, "--export-font and -: the font reads no input"},
      {{"--export-font", "1", "-f", "2"}, "--export-font and -f: --export-font names its set"},
      {{"--export-font", "1", "-E", "ans"}, "--export-font and -E ans: the font is UTF-8"},
      {{"--export-font", "1", "-c"}, "--export-font and -c: the font holds the letters alone"},
      {{"--export-font", "1", "-w", "90"},
       "--export-font and -w: the font holds the letters alone"},
      {{"--export-font", "1", "--fg", "2"},
       "--export-font and --fg: the font holds the letters alone"},
      {{"--export-font", "1", "-L"}, "--export-font and --list: choose one"},
      {{"--export-font", "1", "--all"}, "--export-font and --all: choose one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CliResult result = kaligron(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "kaligron: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

// Without the extension the command line draws digits with the blank glyph, and so does the
// font; both say why.
TEST(ExportFontOption, WithoutTheExtensionTheDigitsAreBlankAsInTheText) {
  const TempFolder folder;
  // The datafile is copied without its extension, so this folder has letters but no digits or
  // punctuation.
  fs::copy_file(KALIGRON_DATAFILE, folder.path() / "$SETDATA");
  CliInput there;
  there.folder = folder.path().string();
  const CliResult exported = kaligron({"--export-font", "1"}, there);
  // Run without the folder, to have a font with real digits to differ from.
  const CliResult withExtension = kaligron({"--export-font", "1"});
  EXPECT_EQ(exported.status, 0);
  // Found at position 0, the notice opens the error text; the reason after it is left open.
  EXPECT_EQ(exported.err.rfind("kaligron: digits and punctuation are unavailable: ", 0), 0u)
      << exported.err;
  EXPECT_TRUE(exported.out != withExtension.out);

  const std::string figlet = figlet_testing::figletProgram();
  ASSERT_FALSE(figlet.empty()) << figlet_testing::kFigletMissing;
  const std::string font = folder.write("set.flf", exported.out);
  // A and B have glyphs in the datafile while 1 and the full stop depend on the extension, so the
  // text mixes drawn letters with blank glyphs.
  const CliResult figletDrawn = testsupport::runCli(figlet, {"-f", font, "-w", "1000", "A1.B"});
  // Takes the same folder as the export, or kaligron would draw the digits that the exported font
  // lacks.
  const CliResult drawn = kaligron({"-f", "1", "-w", "1000", "A1.B"}, there);
  const std::vector<std::string> figletRows = linesOf(figletDrawn.out);
  EXPECT_EQ(figletRows,
            atFullWidth(linesOf(drawn.out), figletRows, figlet_testing::heightOf(exported.out)));
}

}  // namespace
