// Gradients: the stops, the blend, the nearest colour at each depth, and the bytes of an .ANS
// banner in two colours.
#include "cli/gradient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "charset/glyph_lookup.h"
#include "cli/export_block.h"
#include "cli/gradient_paint.h"
#include "cli/output_sink.h"
#include "support/cli_process.h"
#include "support/set_shape.h"

namespace {

using cli::ColourDepth;
using cli::Rgb;

TEST(Gradient, NearestColourAtEachDepth) {
  struct Case {
    Rgb colour;
    ColourDepth depth;
    int index;  // console numbering at 16, xterm's at 256
  };
  const Case cases[] = {
      {{0xff, 0x00, 0x00}, ColourDepth::sixteen, 4},   // red beats light red by its blue
      {{0xdd, 0x99, 0x33}, ColourDepth::sixteen, 12},  // light red, not brown
      {{0xcc, 0x66, 0x22}, ColourDepth::sixteen, 6},   // brown
      {{0x80, 0x80, 0x80}, ColourDepth::sixteen, 7},   // light grey, just
      {{0x7f, 0x7f, 0x7f}, ColourDepth::sixteen, 8},   // dark grey, just
      {{0x00, 0x00, 0xff}, ColourDepth::sixteen, 1},   // blue
      {{0xff, 0xff, 0xff}, ColourDepth::sixteen, 15},
      {{0xff, 0x00, 0x00}, ColourDepth::xterm256, 196},
      {{0x5f, 0x87, 0xaf}, ColourDepth::xterm256, 67},   // a cube colour exactly
      {{0x80, 0x80, 0x80}, ColourDepth::xterm256, 244},  // a grey of the ramp exactly
      {{0x00, 0x00, 0x00}, ColourDepth::xterm256, 16},   // the cube's black, not a text colour
      {{0xaa, 0x00, 0x00}, ColourDepth::xterm256, 124},  // VGA red into the cube
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.colour.red) << "," << int(c.colour.green) << ","
                                    << int(c.colour.blue) << " at " << int(c.depth));
    EXPECT_EQ(cli::nearestShown(c.colour, c.depth).index, c.index);
  }
  const Rgb odd{0x12, 0x34, 0x56};
  EXPECT_EQ(cli::nearestShown(odd, ColourDepth::truecolor).rgb, odd);
}

TEST(Gradient, StopsAndBlend) {
  const auto stops = cli::parseStops("red, #00FF00 ,9");
  ASSERT_TRUE(stops);
  EXPECT_EQ(*stops, (std::vector<Rgb>{{0xaa, 0, 0}, {0, 0xff, 0}, {0x55, 0x55, 0xff}}));
  for (const char* bad : {"red", "red,nope", "red,#12345", "red,16", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(cli::parseStops(bad));
  }
  const std::vector<Rgb> two = {{0, 0, 0}, {0xff, 0xff, 0xff}};
  EXPECT_EQ(cli::blendAt(two, 0.0), (Rgb{0, 0, 0}));
  EXPECT_EQ(cli::blendAt(two, 0.5), (Rgb{0x80, 0x80, 0x80}));
  EXPECT_EQ(cli::blendAt(two, 1.0), (Rgb{0xff, 0xff, 0xff}));
  EXPECT_EQ(cli::blendAt(*stops, 0.5), (Rgb{0, 0xff, 0}));  // the middle stop exactly
  for (const char* name : {"rainbow", "fire", "ice", "metal"}) EXPECT_TRUE(cli::namedPalette(name));
}

TEST(Gradient, PositionAlongEachDirection) {
  using cli::GradientDirection;
  // A band of rows 3-7 and columns 11-20.
  const auto at = [](GradientDirection d, int row, int column) {
    return cli::gradientPosition(d, row, column, 3, 7, 11, 20);
  };
  EXPECT_DOUBLE_EQ(at(GradientDirection::down, 3, 20), 0.0);
  EXPECT_DOUBLE_EQ(at(GradientDirection::down, 5, 11), 0.5);
  EXPECT_DOUBLE_EQ(at(GradientDirection::across, 7, 11), 0.0);
  EXPECT_DOUBLE_EQ(at(GradientDirection::across, 3, 20), 1.0);
  EXPECT_DOUBLE_EQ(at(GradientDirection::diagonal, 3, 11), 0.0);
  EXPECT_DOUBLE_EQ(at(GradientDirection::diagonal, 7, 20), 1.0);
  // One row or one column: the first stop.
  EXPECT_DOUBLE_EQ(cli::gradientPosition(GradientDirection::down, 4, 1, 4, 4, 1, 9), 0.0);
}

TEST(Gradient, SequenceOnlyWhereTheColourChanges) {
  const auto shown = [](int index) { return cli::ShownColour{index, cli::kTextColours[index]}; };
  EXPECT_EQ(cli::foregroundChange(std::nullopt, shown(4), ColourDepth::sixteen, 0), "\x1b[31m");
  EXPECT_EQ(cli::foregroundChange(shown(4), shown(14), ColourDepth::sixteen, 0), "\x1b[1;33m");
  EXPECT_EQ(cli::foregroundChange(shown(14), shown(12), ColourDepth::sixteen, 0), "\x1b[31m");
  // Back from bright: a reset, and the background again.
  EXPECT_EQ(cli::foregroundChange(shown(12), shown(2), ColourDepth::sixteen, 1), "\x1b[0;44;32m");
  EXPECT_EQ(cli::foregroundChange(std::nullopt, {67, {}}, ColourDepth::xterm256, 0),
            "\x1b[38;5;67m");
  EXPECT_EQ(cli::foregroundChange(std::nullopt, {0, {1, 2, 3}}, ColourDepth::truecolor, 0),
            "\x1b[38;2;1;2;3m");
}

// The bytes of ans for a made set (rows of the letter twice, two rows, three columns apart)
// from red to yellow: the 16 colours of the format, a sequence where the colour changes and
// nowhere else, the rows 80 bytes back to back as the writer writes them.
std::string ansBlock(const cli::Gradient& gradient, std::string_view text) {
  testsupport::SetShape shape;
  shape.letters = testsupport::Letters::blocks;
  shape.glyphHeight = 2;
  shape.rowPresent = testsupport::firstRows(2);
  shape.width = 2;
  shape.advance = 2;
  shape.lineAdvance = 3;
  const state::CharacterSet set = testsupport::makeSet(shape);
  const charset::GlyphLookup glyphs(set);
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  {
    cli::OutputSink out(ends[1]);
    cli::GradientPaint paint;
    paint.gradient = gradient;
    const auto blocks = cli::fileBlocks(glyphs, cli::BannerShape{}, output::OutputFormat::ansi, "",
                                        out, nullptr, &paint);
    blocks->addLine(text);
    blocks->finish();
    out.flush();
  }
  ::close(ends[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(ends[0]);
  return bytes;
}

TEST(Gradient, AnsBytesOfTwoColours) {
  const auto stops = *cli::parseStops("red,yellow");
  const std::string pad(69, ' ');
  // Down: each row one colour.
  EXPECT_EQ(ansBlock({stops, cli::GradientDirection::down}, "ABC"),
            "\x1b[31mAA BB CC" + std::string(72, ' ') +  //
                "\x1b[1;33mAA BB CC" + std::string(72, ' ') + "\x1b[0m \r\n");
  // Across, columns 1-11: red, brown, light red, yellow (bright stays on), and back from
  // bright at the next row with a reset.
  EXPECT_EQ(ansBlock({stops, cli::GradientDirection::across}, "ABCD"),
            "\x1b[31mAA \x1b[33mBB \x1b[1;31mC\x1b[33mC DD" + pad +  //
                "\x1b[0;31mAA \x1b[33mBB \x1b[1;31mC\x1b[33mC DD" + pad + "\x1b[0m \r\n");
}

// utf8 at each depth holds only what that depth offers; html holds CSS colours.
TEST(Gradient, Utf8AtEachDepthAndHtml) {
  struct Case {
    const char* depth;
    const char* mark;     // a sequence of the depth
    const char* foreign;  // one it must not hold
  };
  const Case cases[] = {
      {"16", "\x1b[31m", "38;"}, {"256", "\x1b[38;5;", "38;2;"}, {"24", "\x1b[38;2;", "38;5;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    const testsupport::CliResult result = testsupport::runCli(
        KALIGRON_BINARY,
        {"--color", "always", "--gradient", "red,#0000ff", "--color-depth", c.depth, "HELLO"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(c.mark), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(c.foreign), std::string::npos) << result.out;
  }
  const testsupport::CliResult plain =
      testsupport::runCli(KALIGRON_BINARY, {"--gradient", "red,blue", "HELLO"});
  EXPECT_EQ(plain.out, testsupport::runCli(KALIGRON_BINARY, {"HELLO"}).out)
      << "without a terminal, auto colours nothing";
  const testsupport::CliResult page =
      testsupport::runCli(KALIGRON_BINARY, {"-E", "html", "--palette", "fire", "HI"});
  EXPECT_NE(page.out.find("<span style=\"color:#ffff55\">"), std::string::npos) << page.out;
}

}  // namespace
