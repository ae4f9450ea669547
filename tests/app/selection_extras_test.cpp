// The selection screen with the extension in use: every move loads the set's digits and
// punctuation beside it, and the sample goes on with them after Z where the area has room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/selection_screen.h"
#include "charset/datafile.h"
#include "console/keys.h"
#include "support/console_fixture.h"
#include "support/extra_glyph_sets.h"
#include "support/screen_golden.h"

namespace {

using console::Key;
using testsupport::SetShape;

// Sets 1 and 3 draw all 29, set 2 none; all of the default shape, a grid of 3 by 9 from row 2.
SetShape shapeOf(int set) {
  SetShape shape;
  if (set != 2) shape.extraCharacters = state::kExtraCharacters;
  return shape;
}

class SelectionExtrasTest : public testsupport::ConsoleTest {
 protected:
  SelectionExtrasTest() {
    datafile.path =
        testsupport::writeDatafileWithExtension(folder, testsupport::sourcesWith(shapeOf));
    charset::openDatafile(datafile);
    datafile.extension.emplace(datafile.path);
    charset::loadCharacterSet(datafile);
    backend.recordWaits = true;
  }

  void select(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      pause();
      backend.pushKey(key);
    }
    app::selectCharacterSet(con, palette, datafile, list, text);
  }

  testsupport::TempFolder folder;
  charset::Datafile datafile;
  app::SetListPosition list;
  state::TextLayout text;
};

TEST_F(SelectionExtrasTest, TheSampleGoesOnAfterZWhereThereIsRoom) {
  const Key down = Key::extended(console::scan::down);
  select({down, down, Key::character(27)});
  // Set 1: "0" in the cell after Z, then bands of nine from row 14 while a band fits row 23.
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.at(0), "app", "selection_extras"));
  // Set 2 draws none: its sample is the alphabet alone.
  const auto& second = backend.waits.at(1);
  for (int r = 14; r <= 23; ++r) EXPECT_EQ(cellsOf(second, r, 12, 79), std::string(68, ' '));
  // Set 3's own, loaded with it; then Esc loaded set 1 again, and its part with it.
  EXPECT_EQ(cellsOf(backend.waits.at(2), 10, 47, 55), "Z031 000 ");
  EXPECT_EQ(datafile.extraGlyphs.set, 1);
  EXPECT_NE(datafile.extraGlyphs.find('0'), nullptr);
}

}  // namespace
