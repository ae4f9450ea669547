#include "app/selection_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/datafile.h"
#include "console/keys.h"
#include "fontkit/datafile_writer.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

using console::Key;
using testsupport::letterRow;
namespace scan = console::scan;

const Key kDown = Key::extended(scan::down), kUp = Key::extended(scan::up),
          kPgDn = Key::extended(scan::pgDn), kPgUp = Key::extended(scan::pgUp),
          kHome = Key::extended(scan::home), kEnd = Key::extended(scan::end),
          kEnter = Key::character(13), kEsc = Key::character(27);

class SelectionTest : public testsupport::ConsoleTest {
 protected:
  SelectionTest() {
    std::vector<std::string> records = testsupport::testRecords();
    records[1] = testsupport::testRecord({.setNumber = 2, .maxLinesPerScreen = 2});
    datafile.path = folder.write("$SETDATA", fontkit::layOutDatafile(records));
    charset::openDatafile(datafile);
    charset::loadCharacterSet(datafile);
  }

  // Each key is pressed once the screen waits for it.
  void select(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      pause();
      backend.pushKey(key);
    }
    app::selectCharacterSet(con, palette, datafile, list, text);
  }
  // The sample's first letter names the set drawn.
  std::string sampleStart() const { return cells(2, 12, 15); }
  // The screen rows of the list whose label shows the highlight.
  std::vector<int> highlightedRows() const {
    std::vector<int> rows;
    for (int r = 3; r <= 22; ++r) {
      if (colorsAt(r, 4) == palette.menuBarColors) rows.push_back(r);
    }
    return rows;
  }
  bool moreMarkShown() const { return cells(22, 11, 16) == "More ↓"; }

  testsupport::TempFolder folder;
  charset::Datafile datafile;
  app::SetListPosition list;
  state::TextLayout text;
};

TEST_F(SelectionTest, OpensWithTheListAndTheSample) {
  select({kEsc});
  // The list with set 1 highlighted, its A-Z sample and sizes, the cursor hidden.
  EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "app", "selection_screen"));
}

TEST_F(SelectionTest, KeysMoveTheHighlightAndTheSample) {
  struct Case {
    const char* name;
    int page, row;
    std::vector<Key> keys;
    int endPage, endRow;
    bool more;
  };
  const std::vector<Case> cases = {
      {"Down on 54 wraps to 1", 3, 14, {kDown}, 1, 1, false},
      {"Down from 20 turns the page", 1, 20, {kDown}, 2, 1, false},
      {"Down onto 20 shows More", 1, 19, {kDown}, 1, 20, true},
      {"Down onto 40 shows More", 2, 19, {kDown}, 2, 20, true},
      {"Down onto 53 from 52", 3, 12, {kDown}, 3, 13, false},
      {"Up on 1 wraps to 54", 1, 1, {kUp}, 3, 14, false},
      {"Up from 21 lands on 20 without More", 2, 1, {kUp}, 1, 20, false},
      {"Up within a page", 2, 7, {kUp}, 2, 6, false},
      {"the next sample clears More", 1, 19, {kDown, kUp}, 1, 19, false},
      {"PgDn on page 3 shows set 1", 3, 9, {kPgDn}, 1, 1, false},
      {"PgDn lands on row 1", 1, 5, {kPgDn}, 2, 1, false},
      {"PgUp on page 1 shows set 41", 1, 7, {kPgUp}, 3, 1, false},
      {"Home", 2, 10, {kHome}, 1, 1, false},
      {"End from row 18", 1, 18, {kEnd}, 3, 14, false},
      {"other keys do nothing", 1, 3, {Key::character('x'), Key::extended(scan::f1)}, 1, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.page = c.page;
    list.row = c.row;
    std::vector<Key> keys = c.keys;
    keys.push_back(kEsc);
    select(keys);
    const int set = (c.endPage - 1) * 20 + c.endRow;
    EXPECT_EQ(list.page, c.endPage);
    EXPECT_EQ(list.row, c.endRow);
    EXPECT_EQ(sampleStart(), letterRow('A', set, 1));
    EXPECT_EQ(highlightedRows(), std::vector<int>{c.endRow + 2});
    EXPECT_EQ(cells(c.endRow + 2, 4, 7), " " + std::to_string(set) + (set < 10 ? "  " : " "));
    EXPECT_EQ(moreMarkShown(), c.more);
    if (c.more) {
      EXPECT_EQ(colorsAt(22, 16), (console::ColorPair{23, 0}));
    }
    if (c.endPage == 3) {
      EXPECT_EQ(cells(17, 4, 7), "    ");  // page 3 ends with set 54
    }
    EXPECT_EQ(datafile.currentSet, 1);
  }
}

TEST_F(SelectionTest, EscBringsBackTheSetCurrentOnEntry) {
  datafile.currentSet = 5;
  list.row = 5;
  charset::loadCharacterSet(datafile);
  select({kPgDn, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEsc});
  EXPECT_EQ(datafile.currentSet, 5);
  EXPECT_EQ(datafile.characterSet.glyphs(1).rows(1), letterRow('A', 5, 1));
  EXPECT_EQ((std::pair{list.page, list.row}), (std::pair{2, 10}));

  select({kEsc});  // the next visit opens on set 30
  EXPECT_EQ(sampleStart(), letterRow('A', 30, 1));
  EXPECT_EQ(highlightedRows(), std::vector<int>{12});
  EXPECT_EQ(datafile.currentSet, 5);
  EXPECT_EQ(datafile.characterSet.setNumber, 5);
}

TEST_F(SelectionTest, EnterCommitsAndResetsTheLayout) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int set;
    int linesStripped;
  };
  const std::vector<Case> cases = {
      {"Enter on the set already current", {kEnter}, 1, 6},
      {"Enter on a set of two lines", {kDown, kEnter}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list.page = 1;
    list.row = 1;
    datafile.currentSet = 1;
    for (int line = 1; line <= 7; ++line) {
      text.lines(line) = "  LINE" + std::to_string(line);
      text.offsets(line) = line;
    }
    text.lines(1) = "   ";
    select(c.keys);
    EXPECT_EQ(datafile.currentSet, c.set);
    EXPECT_EQ(datafile.characterSet.setNumber, c.set);
    EXPECT_EQ(text.lines(1), "");
    for (int line = 2; line <= 7; ++line) {
      SCOPED_TRACE("line " + std::to_string(line));
      EXPECT_EQ(text.lines(line),
                (line <= c.linesStripped ? "" : "  ") + ("LINE" + std::to_string(line)));
      EXPECT_EQ(text.offsets(line), 0);
    }
  }
}

TEST_F(SelectionTest, KeysTypedWhileASampleIsDrawnAreDropped) {
  pause();
  backend.pushKey(kDown);
  backend.pushKey(kDown);  // typed ahead: the sample's flush drops it
  backend.pushKey(kDown);
  pause();
  backend.pushKey(kEsc);
  app::selectCharacterSet(con, palette, datafile, list, text);
  EXPECT_EQ(list.row, 2);
  EXPECT_EQ(backend.keysLeft(), 0u);
}

TEST_F(SelectionTest, TheSizeLineLeavesNothingOfALongerOneBefore) {
  std::vector<std::string> records = testsupport::testRecords();
  records[0] = testsupport::testRecord({.setNumber = 1, .sizeRows = 12, .sizeColumns = 12});
  records[1] = testsupport::testRecord({.setNumber = 2, .sizeRows = 5, .sizeColumns = 5});
  charset::closeDatafile(datafile);
  datafile.path = folder.write("$SETDATA", fontkit::layOutDatafile(records));
  charset::openDatafile(datafile);
  select({kDown, kEsc});
  EXPECT_EQ(cells(24, 24, 79), "Character size = 5 Rows by 5 Columns" + std::string(20, ' '));
  EXPECT_EQ(cells(24, 80, 80), "│");
}

TEST_F(SelectionTest, AFailedLoadEndsTheScreen) {
  charset::closeDatafile(datafile);
  EXPECT_THROW(select({kEsc}), charset::DatafileError);
}

}  // namespace
