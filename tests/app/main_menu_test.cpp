// The main-menu screen, its keys and the ways out, on the in-memory backend.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "app/hot_key_help.h"
#include "app/leaving.h"
#include "support/console_fixture.h"

namespace {

using console::Key;
using testing_support::ConsoleTest;

std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class MenuTest : public ConsoleTest {
 protected:
  void SetUp() override { app::drawMainScreen(con, st); }
  int menu() { return app::MainMenu(con, st); }
  console::ColorPair bar() const { return st.palette.menuBarColors; }
};

TEST_F(MenuTest, ScreenLayout) {
  backend.recordWaits = true;
  backend.pushText("\r");
  menu();
  con.mutableScreen() = backend.waits[0];  // the screen as the menu waits for its key
  EXPECT_EQ(row(1), "┌" + times("─", 78) + "┐");
  EXPECT_EQ(cells(2, 22, 29), "╒═[Main]");
  EXPECT_EQ(colorsAt(2, 24), st.palette.menuColors);
  EXPECT_EQ(colorsAt(2, 25), st.palette.menuKeyColors);
  EXPECT_EQ(colorsAt(2, 29), st.palette.menuColors);
  const char* items[] = {" Select Character Set ", " Enter/Edit Text      ",
                         " Center/Tab Text      ", " Preview              ",
                         " Write Text to File   ", " View Working File    ",
                         " Shell to DOS         ", " Quit                 "};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(cells(4 + i, 29, 50), items[i]);
    const int hot = i == 6 ? 39 : 30;
    EXPECT_EQ(colorsAt(4 + i, hot), i == 0 ? bar() : st.palette.menuKeyColors);
    EXPECT_EQ(colorsAt(4 + i, hot + 1), i == 0 ? bar() : st.palette.menuColors);
  }
  EXPECT_EQ(cells(13, 22, 23), "╘═");
  EXPECT_EQ(colorsAt(13, 22), st.palette.menuKeyColors);
  EXPECT_EQ(cells(15, 30, 49), "Working File:  None ");
  EXPECT_EQ(colorsAt(15, 30), st.palette.bodyColors);
  EXPECT_EQ(colorsAt(15, 44), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(15, 50), st.palette.bodyColors);
  EXPECT_EQ(cells(24, 22, 36), "Kaligron  v1.31");
  EXPECT_EQ(colorsAt(24, 22), st.palette.keyColors);
  EXPECT_EQ(colorsAt(20, 40), st.palette.bodyColors);
  EXPECT_EQ(row(25), "└" + times("─", 78) + "┘");
  EXPECT_FALSE(con.screen().cursor.visible);
}

TEST_F(MenuTest, WorkingFileLineCentresWithHalvesToEven) {
  struct Case {
    std::string name;
    int labelColumn;
  };
  for (const Case& c : {Case{"ABCDE.ANS", 28}, Case{"ABCDEFG.ANS", 26}, Case{"", 30}}) {
    SCOPED_TRACE(c.name);
    st.workingFile = c.name;
    app::drawMainScreen(con, st);
    EXPECT_EQ(cells(15, c.labelColumn, c.labelColumn + 12), "Working File:");
  }
}

TEST_F(MenuTest, KeysChooseAndMove) {
  using namespace console::scan;
  struct Case {
    const char* name;
    int start;
    std::vector<Key> keys;
    int number, selection, position;
  };
  const Case cases[] = {
      {"Enter runs the item under the bar", 3, {Key::character(13)}, 13, 3, 3},
      {"Down on 8 wraps to 1", 8, {Key::extended(down), Key::character(13)}, 13, 1, 1},
      {"Up on 1 wraps to 8", 1, {Key::extended(up), Key::character(13)}, 13, 8, 8},
      {"H moves up like Up", 2, {Key::character('H'), Key::character(13)}, 13, 1, 1},
      {"lower-case s picks item 1", 5, {Key::character('s')}, 13, 1, 1},
      {"P is Preview, not Down", 1, {Key::character('P')}, 13, 4, 4},
      {"D is the shell", 1, {Key::character('D')}, 13, 7, 7},
      {"Q is Quit", 1, {Key::character('q')}, 13, 8, 8},
      {"X leaves at once", 2, {Key::character('x')}, 13, 99, 99},
      {"minus leaves like Alt-X", 2, {Key::character('-')}, 13, 99, 99},
      {"Alt-X leaves", 2, {Key::extended(altX)}, 13, 99, 99},
      {"Esc keeps the bar", 3, {Key::character(27)}, 27, 3, 3},
      {"Alt-Q moves the bar to Quit", 3, {Key::extended(altQ)}, 27, 8, 8},
      {"Ctrl-P acts as Alt-Q", 3, {Key::character(16)}, 27, 8, 8},
      {"Alt-S writes", 1, {Key::extended(altS)}, 13, 5, 5},
      {"other keys do nothing",
       2,
       {Key::character('z'), Key::extended(f2), Key::character(13)},
       13,
       2,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.menuPosition = c.start;
    for (Key k : c.keys) backend.pushKey(k);
    EXPECT_EQ(menu(), c.number);
    EXPECT_EQ(st.menuSelection, c.selection);
    EXPECT_EQ(st.menuPosition, c.position);
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

TEST_F(MenuTest, BarMovesOneItemAtATimeAndLeavesTheChosenItemPlain) {
  st.menuPosition = 1;
  backend.recordWaits = true;
  backend.pushExtended(console::scan::down);
  backend.pushText("\r");
  menu();
  ASSERT_EQ(backend.waits.size(), 2u);
  const auto& afterDown = backend.waits[1];
  EXPECT_EQ(afterDown.at(5, 29).background, bar().background);
  EXPECT_EQ(afterDown.at(4, 30).foreground, st.palette.menuKeyColors.foreground);
  // The chosen item is left wholly in menuColors, its hot letter too.
  EXPECT_EQ(colorsAt(5, 30), st.palette.menuColors);
}

TEST_F(MenuTest, HelpPutsEveryCellBack) {
  backend.pushText("\r");
  st.menuPosition = 4;
  menu();
  st.menuPosition = 4;
  app::drawMainScreen(con, st);
  backend.recordWaits = true;
  backend.pushExtended(console::scan::f1);
  backend.pushText("a\r");                  // ignored by the help
  backend.pushExtended(console::scan::f1);  // ignored by the help too
  backend.pushText("\x1b");
  backend.pushText(";\x1b\r");  // ";" opens the help like F1
  menu();
  const auto& beforeHelp = backend.waits[0];
  const auto& help = backend.waits[1];
  EXPECT_EQ(help.rowBytes(3).find("Hot Keys"), 35u);
  EXPECT_NE(help.rowBytes(6).find("<S>  Select Character Set"), std::string::npos);
  EXPECT_NE(help.rowBytes(14).find("<X>  Quick exit - no prompt"), std::string::npos);
  EXPECT_EQ(help.at(10, 40).background, 7);
  EXPECT_EQ(backend.waits[5].cells, beforeHelp.cells);  // back in the menu after Esc
  EXPECT_EQ(backend.waits[7].cells, beforeHelp.cells);
  EXPECT_EQ(st.menuSelection, 4);
}

TEST_F(MenuTest, HelpLooksTheSameInMonochrome) {
  st.palette = state::Palette::monochrome();
  backend.recordWaits = true;
  backend.pushText("\x1b");
  app::hotKeyHelp(con);
  EXPECT_EQ(backend.waits[0].at(12, 40).background, 7);
  EXPECT_EQ(backend.waits[0].at(12, 40).foreground, 0);
}

TEST_F(MenuTest, QuitPromptAnswers) {
  struct Case {
    const char* name;
    std::string keys;
    bool leaves;
  };
  const Case cases[] = {{"Enter", "\r", true}, {"Esc", "\x1b", true},
                        {"Y", "Y", true},      {"y", "y", true},
                        {"N", "N", false},     {"n after ignored keys", "az1n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::drawMainScreen(con, st);
    const console::Cells before = con.screen().cells;
    backend.recordWaits = true;
    backend.waits.clear();
    backend.pushText(c.keys);
    int mode = 0;
    EXPECT_EQ(app::quitPrompt(con, st, mode), c.leaves);
    EXPECT_EQ(backend.waits[0].rowBytes(18).substr(30, 18), "Exit to DOS (Y/n) ");
    EXPECT_EQ(backend.waits[0].cursor.column, 49);
    EXPECT_EQ(backend.waits[0].at(18, 44).foreground, st.palette.keyColors.foreground);
    if (c.leaves) {
      EXPECT_EQ(con.cursorRow(), 23);
      EXPECT_EQ(con.cursorColumn(), 1);
    } else {
      EXPECT_EQ(mode, -1);
      EXPECT_EQ(con.screen().cells, before);  // the question erased, nothing else touched
    }
  }
}

TEST_F(MenuTest, ExitScreenShowsTheLogoAndBannerOnBlack) {
  int mode = app::kQuickExit;
  EXPECT_TRUE(app::quitPrompt(con, st, mode));
  EXPECT_EQ(cells(5, 22, 36), "Kaligron  v1.31");
  EXPECT_EQ(colorsAt(5, 22), st.palette.accentColors);
  EXPECT_EQ(colorsAt(5, 32), st.palette.versionColors);
  EXPECT_EQ(cells(7, 12, 13), "██");
  EXPECT_EQ(colorsAt(7, 12), st.palette.logoColors);
  EXPECT_EQ(row(1), std::string(80, ' '));
  EXPECT_EQ(row(23), std::string(80, ' '));
  for (int r = 7; r <= 13; ++r) EXPECT_EQ(cells(r, 1, 11), std::string(11, ' '));
  EXPECT_FALSE(con.screen().cursor.visible);
}

}  // namespace
