// A set written as a FIGfont, on small sets of the shapes the built fonts do not have (an
// advance wider or narrower than the glyph, no spacing or a negative one, rows not drawn, a
// gap between lines): FIGlet draws each font as the command line's own drawing does, and
// where full width cannot, the export says so.
#include "cli/figfont_export.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/banner_layout.h"
#include "cli/drawn_rows.h"
#include "cli/set_catalog.h"
#include "cli/text_folding.h"
#include "console/cp437.h"
#include "figlet_support.h"
#include "support/cli_process.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using figlet_testing::atFullWidth;
using testsupport::Letters;
using testsupport::SetShape;

// Block letters: every row of A is "AAA", the blank glyph blanks.
SetShape blocks(SetShape shape) {
  shape.letters = Letters::blocks;
  shape.blank = ' ';
  return shape;
}

class CollectedRows : public cli::RowWriter {
 public:
  void row(std::string_view cp437) override { rows.push_back(console::toUtf8(cp437)); }
  void note(std::string_view) override {}
  void finish() override {}
  std::vector<std::string> rows;
};

// The command line's drawing of a UTF-8 text, at 1000 columns: its rows in UTF-8.
std::vector<std::string> commandLineRows(const charset::GlyphLookup& glyphs,
                                         const std::string& utf8) {
  CollectedRows rows;
  cli::BannerShape shape;
  shape.width = 1000;
  const auto drawn = cli::drawnRows(glyphs, shape, rows);
  cli::forEachTextLine(cli::foldedText(utf8, false),
                       [&](std::string_view cp437) { drawn->addLine(cp437); });
  drawn->finish();
  return rows.rows;
}

// FIGlet's rows of the text in the font, the text on standard input, as UTF-8.
std::vector<std::string> figletRows(const std::string& font, const std::string& utf8) {
  const std::string figlet = figlet_testing::figletProgram();
  if (figlet.empty()) {
    ADD_FAILURE() << figlet_testing::kFigletMissing;
    return {};
  }
  const testsupport::TempFolder folder;
  const std::string path = folder.write("test.flf", font);
  testsupport::CliInput input;
  input.bytes = utf8 + "\n";
  const testsupport::CliResult result =
      testsupport::runCli(figlet, {"-f", path, "-w", "1000", "-C", "utf8"}, input);
  EXPECT_EQ(result.status, 0) << result.err;
  return testsupport::linesOf(result.out);
}

cli::ExportedFigfont exported(const charset::GlyphLookup& glyphs) {
  return cli::exportFigfont(glyphs, {.set = 7, .name = "Test Seven", .version = "9.9"});
}

struct ShapeCase {
  const char* name;
  SetShape shape;
  std::function<void(state::CharacterSet&)> redraw = [](state::CharacterSet&) {};
};

// A's rows "AA  ": two columns of the glyph reach into the next one's, as blanks.
void blankTails(state::CharacterSet& set) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) set.glyphs(1).rows(k) = "AA  ";
}

// The characters that mark a font's lines and its hardblank by custom, drawn in the glyphs.
void markCharacters(state::CharacterSet& set) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    set.glyphs(1).rows(k) = "$@$";
    set.glyphs(2).rows(k) = "@#@";
  }
}

const ShapeCase kShapes[] = {
    {"glyphs one column apart",
     blocks({.glyphHeight = 2, .lineAdvance = 3, .width = 3, .advance = 3})},
    {"an advance past the glyph, no spacing",
     blocks({.glyphHeight = 2, .lineAdvance = 2, .charSpacing = 0, .width = 2, .advance = 4})},
    {"blanks past the advance",
     blocks({.glyphHeight = 2, .lineAdvance = 2, .charSpacing = 0, .width = 2, .advance = 2}),
     blankTails},
    {"a row not drawn, wide spacing, a gap of two rows",
     blocks({.glyphHeight = 3,
             .lineAdvance = 5,
             .charSpacing = 2,
             .rowPresent = {1, 0, 1, 0, 0, 0, 0},
             .width = 2,
             .advance = 2})},
    {"a negative spacing within the glyph",
     blocks({.glyphHeight = 1, .lineAdvance = 1, .charSpacing = -1, .width = 3, .advance = 4})},
    {"the hardblank's and the endmarks' characters drawn, at a glyph's end",
     blocks({.glyphHeight = 2, .lineAdvance = 3, .charSpacing = 0, .width = 3, .advance = 3}),
     markCharacters},
};

void PrintTo(const ShapeCase& shape, std::ostream* out) {
  *out << shape.name;
}

class FigfontShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FigfontShapes, FigletDrawsThemAsTheCommandLine) {
  state::CharacterSet set = testsupport::makeSet(GetParam().shape);
  GetParam().redraw(set);
  charset::GlyphLookup glyphs = charset::capitalsForLowerCase(set);
  // A character beyond the required ones drawn with a letter, code-tagged (☺, code page 437's
  // 1); the letters with diacritics are their base letters, in a required place (Ä, ß) or
  // code-tagged (é, Ł).
  glyphs.assign('\x01', set.glyphs(3));
  // A lower-case letter of the set's own, unlike its capital.
  glyphs.assign('b', set.glyphs(3));
  const cli::ExportedFigfont font = exported(glyphs);
  EXPECT_EQ(font.differences, std::vector<std::string>());
  const std::size_t height = figlet_testing::heightOf(font.text);
  for (const std::string text : {"AB CA", " ab~Ä☺é ", "A\n\nBC A", "ßŁæ"}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> figlet = figletRows(font.text, text);
    EXPECT_EQ(figlet, atFullWidth(commandLineRows(glyphs, text), figlet, height));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FigfontShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& shape) { return "Shape" + std::to_string(shape.index); });

TEST(FigfontExport, HeaderCommentsAndCharacters) {
  state::CharacterSet set =
      testsupport::makeSet(blocks({.glyphHeight = 2, .lineAdvance = 3, .width = 3, .advance = 3}));
  markCharacters(set);
  charset::GlyphLookup glyphs(set);
  glyphs.assign('\x01', set.glyphs(3));
  const std::string text = exported(glyphs).text;
  std::istringstream lines(text);
  std::string header;
  std::getline(lines, header);
  // Height 3, baseline 2, 8+2 columns a line (Æ is AE), full width in both layouts, left to
  // right, five comment lines, two characters after the 102 and the 183 letters with
  // diacritics beyond the 7 required.
  EXPECT_EQ(header.substr(0, 5), "flf2a");
  const char hardblank = header[5];
  EXPECT_EQ(header.substr(6), " 3 2 10 -1 5 0 0 185");
  std::vector<std::string> comments(5);
  for (std::string& comment : comments) std::getline(lines, comment);
  EXPECT_EQ(comments[0], "Kaligron set 7: Test Seven");
  EXPECT_EQ(comments[1], "Written by Kaligron 9.9 with kaligron --export-font 7");
  const std::string characters = text.substr(static_cast<std::size_t>(lines.tellg()));
  EXPECT_EQ(characters.find(hardblank), std::string::npos) << hardblank;
  // A, then B, with a mark that neither draws; then code 0 and the tagged one, in order.
  const std::size_t a = characters.find("$@$");
  ASSERT_NE(a, std::string::npos);
  const char endmark = characters[a + 4];
  const std::string e(1, endmark);
  const std::string ab = "$@$ " + e + "\n$@$ " + e + "\n    " + e + e + "\n@#@ " + e + "\n@#@ " +
                         e + "\n    " + e + e + "\n";
  EXPECT_EQ(characters.substr(a, ab.size()), ab);
  EXPECT_NE(characters.find(e + e + "\n0  missing character\n    " + e + "\n"), std::string::npos);
  EXPECT_NE(characters.find(e + e + "\n9786  ☺\nCCC " + e + "\n"), std::string::npos);
  EXPECT_NE(characters.find(e + e + "\n9786  ☺\nCCC " + e + "\n"), std::string::npos);
  EXPECT_NE(characters.find(e + e + "\n322  ł\n    " + e + "\n"), std::string::npos);
}

// Where full width cannot draw what Kaligron draws, the export says why, once for each kind.
TEST(FigfontExport, WhatFullWidthCannotDrawIsSaid) {
  const struct {
    const char* name;
    std::function<void(state::CharacterSet&)> redraw;
    std::string difference;
  } cases[] = {
      {"a glyph drawn past its advance",
       [](state::CharacterSet& set) { set.glyphs(1).rows(1) = "AAAAAA"; },
       "the glyphs of A a reach past their advance and the letter spacing: full width draws each "
       "within its own columns"},
      {"a glyph that moves back", [](state::CharacterSet& set) { set.glyphs(2).advance = -2; },
       "the glyphs of B b reach past their advance and the letter spacing: full width draws each "
       "within its own columns"},
      {"lines closer than their rows", [](state::CharacterSet& set) { set.lineAdvance = 1; },
       "its lines overlap (1 rows apart, 2 rows drawn): full width stacks them"},
      {"a line too long for FIGlet",
       [](state::CharacterSet& set) {
         set.glyphs(26).rows(1) = std::string(90, '\xDB');
         set.glyphs(26).advance = 90;
       },
       "the glyphs of Z z make font lines longer than the 255 bytes FIGlet 2.2.5 reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state::CharacterSet set = testsupport::makeSet(
        blocks({.glyphHeight = 2, .lineAdvance = 3, .width = 3, .advance = 3}));
    c.redraw(set);
    EXPECT_EQ(exported(charset::capitalsForLowerCase(set)).differences,
              std::vector<std::string>{c.difference});
  }
}

}  // namespace
