// Every installed FIGlet and TOIlet font, a table of texts and of FIGlet's layout options:
// our rows against figlet's own, byte for byte. figlet and toilet-fonts must be installed;
// without them these tests fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "figfont/figlet_runner.h"
#include "figfont/font_file.h"
#include "figfont/text_input.h"
#include "figfont/utf8.h"

namespace {

using figfont::Direction;
using figfont::Justification;
using figfont::LayoutChoice;
using figfont::LayoutSettings;

// FIGlet's options as the layout takes them (the command line's own parsing is tested apart).
LayoutSettings settingsFor(const std::vector<std::string>& options) {
  LayoutSettings settings;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string& option = options[i];
    if (option == "-W") settings.layout = LayoutChoice::fullWidth();
    if (option == "-k") settings.layout = LayoutChoice::kerning();
    if (option == "-S") settings.layout = LayoutChoice::forceSmushing();
    if (option == "-o") settings.layout = LayoutChoice::overlap();
    if (option == "-s") settings.layout = LayoutChoice::fontDefault();
    if (option == "-m") settings.layout = LayoutChoice::fromNumber(std::stol(options[++i]));
    if (option == "-w") settings.width = std::stoi(options[++i]);
    if (option == "-R") settings.direction = Direction::rightToLeft;
    if (option == "-L") settings.direction = Direction::leftToRight;
    if (option == "-c") settings.justification = Justification::center;
    if (option == "-l") settings.justification = Justification::left;
    if (option == "-r") settings.justification = Justification::right;
    if (option == "-x") settings.justification = Justification::font;
    if (option == "-p") settings.paragraph = true;
  }
  return settings;
}

const std::vector<std::vector<std::string>> kModes = {
    {},
    {"-W"},
    {"-k"},
    {"-S"},
    {"-o"},
    {"-s"},
    {"-m", "0"},
    {"-m", "-1"},
    {"-m", "7"},
    {"-m", "63"},
    {"-m", "-2"},
    {"-R"},
    {"-L"},
    {"-R", "-k"},
    {"-c"},
    {"-r"},
    {"-x", "-R"},
    {"-c", "-w", "40"},
    {"-w", "30"},
    {"-w", "1"},
    {"-w", "200"},
    {"-p", "-w", "50"},
    {"-r", "-R", "-S"},
};

const std::vector<std::string> kTexts = {
    "Hello, World!",
    "The quick brown fox jumps over the lazy dog; 0123456789",
    "  indented\n\nline three  \n",
    "Supercalifragilisticexpialidocious",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "Gr\xC3\xBC\xC3\x9F"
    "e, \xC3\x84rger\tTab \xC3\xB6\xC3\x96\xC3\xBC\xC3\x9C\xC3\xA4",
    "one\ntwo three four five six seven eight nine ten eleven\n   twelve\n \n",
};

class FigletMatch : public testing::TestWithParam<std::string> {};

bool ascii(const std::string& text) {
  for (const char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// FIGlet 2.2.5 right to left reads memory past a line it never wrote (when the first
// character of a line ends in blanks), and prints what it finds there; the layout knows when
// (beyondFiglet), and a row holding a character that no drawing of the font holds is
// FIGlet's fault too (it crashes at times): such rows are not ones to match.
bool onlyFontCharacters(const figfont::Font& font, const std::string& rows) {
  std::u32string drawn;
  if (!figfont::decodeUtf8(rows, drawn)) return false;
  for (const char32_t ch : drawn) {
    if (ch == U' ' || ch == U'\n') continue;
    bool found = false;
    for (const auto& [code, glyph] : font.glyphs) {
      for (const std::u32string& row : glyph.rows())
        found = found || row.find(ch) != std::u32string::npos;
      if (found) break;
    }
    if (!found) return false;
  }
  return true;
}

struct Tally {
  int matched = 0;
  int tried = 0;
  int figletFaults = 0;
};

// Our rows against figlet's for one font, every text in every mode.
Tally compareWithFiglet(const std::string& path, const std::vector<std::vector<std::string>>& modes,
                        const std::vector<std::string>& texts) {
  Tally tally;
  const figfont::Font font = figfont::loadFontFile(path);
  for (const std::vector<std::string>& mode : modes) {
    for (const std::string& text : texts) {
      // FIGlet reads a Latin-1 font's bytes as UTF-8 and garbles its German letters.
      if (font.encoding == figfont::TextEncoding::latin1 && !ascii(text)) continue;
      std::vector<std::string> arguments = {"-f", path, "-C", "utf8"};
      arguments.insert(arguments.end(), mode.begin(), mode.end());
      const figfont_test::FigletRun run = figfont_test::runFiglet(arguments, text);
      if (!run.ran) {
        ADD_FAILURE() << "figlet could not be run: install figlet and toilet-fonts";
        return tally;
      }
      const std::string* expected = &run.output;
      if (run.crashed || !onlyFontCharacters(font, *expected)) {
        ++tally.figletFaults;
        continue;
      }
      bool beyond = false;
      const std::string ours = figfont::figure(font, settingsFor(mode), text, &beyond);
      if (beyond) {
        ++tally.figletFaults;
        continue;
      }
      ++tally.tried;
      if (ours == *expected) {
        ++tally.matched;
        continue;
      }
      std::string options;
      for (const std::string& word : mode) options += word + " ";
      ADD_FAILURE() << path << " " << options << "text \"" << text << "\"\nfiglet:\n"
                    << *expected << "ours:\n"
                    << ours;
    }
  }
  std::printf(
      "%s: %d of %d texts and modes byte-identical (%d more where FIGlet prints memory "
      "it never wrote or crashes)\n",
      path.c_str(), tally.matched, tally.tried, tally.figletFaults);
  return tally;
}

TEST_P(FigletMatch, EveryTextInEveryModeGivesFigletsRows) {
  compareWithFiglet(std::string(figfont_test::kFigletFonts) + "/" + GetParam(), kModes, kTexts);
}

std::vector<std::string> fontsOrNone() {
  std::vector<std::string> fonts = figfont_test::installedFonts();
  // No fonts at all must fail, not vanish: one case that finds none.
  if (fonts.empty()) fonts.push_back("no-figlet-fonts-installed.flf");
  return fonts;
}

std::string caseName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (const char ch : info.param)
    name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(InstalledFonts, FigletMatch, testing::ValuesIn(fontsOrNone()), caseName);

}  // namespace

namespace {

// Our own small fonts: each smushing rule on every pair of border characters, hardblanks,
// code tags in every notation, a right-to-left font, fonts with only the old layout field.
std::string everyPair() {
  const std::string borders = "|/\\[]{}()<>_#X";
  std::string text;
  for (const char left : borders) {
    for (const char right : borders) text += std::string{left, right, ' '};
  }
  return text;
}

const std::vector<std::vector<std::string>> kRuleModes = {
    {"-m", "1"},
    {"-m", "2"},
    {"-m", "4"},
    {"-m", "8"},
    {"-m", "16"},
    {"-m", "32"},
    {"-m", "63"},
    {"-m", "0"},
    {"-m", "-1"},
    {"-S"},
    {"-o"},
    {"-k"},
    {"-W"},
    {},
    {"-R", "-m", "63"},
    {"-R", "-o"},
    {"-R", "-k"},
    {"-L"},
    {"-c", "-w", "70"},
    {"-r", "-w", "1000"},
    {"-p"},
};

const std::vector<std::string> kFixtureTexts = {
    everyPair(),
    "## # #X#\nA\xC2\xA1\xE2\x82\xAC\xC4\x80"
    "B \xCE\xA9 \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F",
    "Hello, World! The quick brown fox jumps over the lazy dog",
    "  a\n\nb  \n",
};

class FixtureFonts : public testing::TestWithParam<std::string> {};

TEST_P(FixtureFonts, EveryRuleAndDirectionGivesFigletsRows) {
  const Tally tally =
      compareWithFiglet(std::string(KALIGRON_SOURCE_DIR) + "/tests/figfont/fonts/" + GetParam(),
                        kRuleModes, kFixtureTexts);
  EXPECT_GT(tally.tried, 0);
}

INSTANTIATE_TEST_SUITE_P(OurFonts, FixtureFonts,
                         testing::Values("edges.flf", "tags.flf", "backwards.flf", "old-kern.flf",
                                         "old-full.flf", "old-rules.flf", "old-hardblank.flf",
                                         "blocks.tlf"),
                         caseName);

}  // namespace

namespace {

// The reference must be whole: FIGlet's own fonts and TOIlet's, or these tests prove little.
TEST(ReferenceFonts, FigletsAndToiletsFontsAreInstalled) {
  for (const char* font : {"standard.flf", "big.flf", "future.tlf", "mono12.tlf", "smblock.tlf"}) {
    const std::string path = std::string(figfont_test::kFigletFonts) + "/" + font;
    EXPECT_EQ(::access(path.c_str(), R_OK), 0)
        << path << " is missing: install figlet and toilet-fonts (.ci/run does)";
  }
}

}  // namespace
