// Center/Tab, which measures a line by reading the screen back, and the command line's -c,
// which measures the same drawing in memory, put a line at the same column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/glyph_layout.h"
#include "cli/banner_layout.h"
#include "console/keys.h"
#include "support/console_fixture.h"
#include "support/real_datafile.h"
#include "support/set_shape.h"
#include "text/center_tab.h"

namespace {

using testsupport::makeSet;
using testsupport::SetShape;
constexpr auto blocks = testsupport::Letters::blocks;

class CentringTest : public testsupport::ConsoleTest {
 protected:
  // Alt-1 on the Center/Tab screen, then F10: the offset it gives line 1.
  int centredOnTheScreen(const state::CharacterSet& set, const std::string& line) {
    state::TextLayout text;
    text.lines(1) = line;
    backend.pushExtended(console::scan::altDigit(1));
    backend.pushExtended(console::scan::f10);
    text::centerText(con, palette, modes, set, text);
    EXPECT_EQ(keysUnread(), 0u);
    return text.offsets(1);
  }

  // The column the command line's -c gives the line on 80 columns, when it takes one band.
  static std::vector<std::int64_t> centredByTheCommandLine(const state::CharacterSet& set,
                                                           const std::string& line) {
    cli::BannerShape shape;
    shape.center = true;
    std::vector<std::int64_t> offsets;
    cli::breakIntoBands(charset::GlyphLookup(set), line, shape,
                        [&](const charset::LayoutLine& band) { offsets.push_back(band.offset); });
    return offsets;
  }
};

TEST_F(CentringTest, TheScreenAndTheCommandLineGiveTheSameColumn) {
  state::CharacterSet tail = makeSet({.letters = blocks});
  tail.glyphs(1).rows(1) = "A" + std::string(60, ' ');  // a blank tail the width ignores
  struct Case {
    const char* name;
    state::CharacterSet set;
  };
  std::vector<Case> cases = {
      {"narrow glyphs", makeSet({.letters = blocks, .width = 3, .advance = 3})},
      {"wide glyphs, no spacing",
       makeSet({.letters = blocks, .charSpacing = 0, .width = 10, .advance = 10})},
      {"glyphs that overlap", makeSet({.letters = blocks, .charSpacing = -2, .width = 6})},
      {"rows longer than the advance",
       makeSet({.letters = blocks, .glyphHeight = 3, .width = 8, .advance = 5})},
      {"a blank tail on A", tail},
  };
  for (const int set : {1, 5, 12, 27, 40, 54}) {
    cases.push_back({"the real set", testsupport::loadedSet(KALIGRON_DATAFILE, set)});
  }
  int compared = 0;
  for (const auto& c : cases) {
    for (const std::string line : {"A", "AB", "HI THERE", "WIDE", "ABCDEFG"}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.set.setNumber) + ", " + line);
      const std::vector<std::int64_t> bands = centredByTheCommandLine(c.set, line);
      if (bands.size() != 1) continue;  // broken into bands: Center/Tab would cut it instead
      EXPECT_EQ(centredOnTheScreen(c.set, line), bands[0]);
      ++compared;
    }
  }
  EXPECT_GT(compared, 40);  // the table is not mostly skipped
}

}  // namespace
