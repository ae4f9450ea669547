// The main-menu screen, its keys and the ways out, on the in-memory backend.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "app/hot_key_help.h"
#include "app/quit_prompt.h"
#include "state/menu_screen.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"

namespace {

using app::MenuItem;
using console::Key;
using testsupport::ConsoleTest;

class MenuTest : public ConsoleTest {
 protected:
  void SetUp() override { drawScreen(); }
  void drawScreen() { app::drawMainScreen(con, palette, workingFile); }
  app::MenuChoice menu() { return app::MainMenu(con, palette, position); }
  console::ColorPair bar() const { return palette.menuBarColors; }

  std::string workingFile;
  MenuItem position = MenuItem::selectCharacterSet;
};

TEST_F(MenuTest, ScreenLayout) {
  backend.recordWaits = true;
  backend.pushText("\r");
  menu();
  // The screen as the menu waits for its key.
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits[0], "app", "main_menu"));
}

TEST_F(MenuTest, WorkingFileLineCentresWithHalvesToEven) {
  struct Case {
    std::string name;
    int labelColumn;
  };
  for (const Case& c : {Case{"ABCDE.ANS", 28}, Case{"ABCDEFG.ANS", 26}, Case{"", 30}}) {
    SCOPED_TRACE(c.name);
    workingFile = c.name;
    drawScreen();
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
    position = static_cast<MenuItem>(c.start);
    for (Key k : c.keys) backend.pushKey(k);
    const app::MenuChoice choice = menu();
    EXPECT_EQ(choice.key, c.number);
    EXPECT_EQ(choice.item, static_cast<MenuItem>(c.selection));
    EXPECT_EQ(position, static_cast<MenuItem>(c.position));
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

TEST_F(MenuTest, BarMovesOneItemAtATimeAndLeavesTheChosenItemPlain) {
  position = MenuItem::selectCharacterSet;
  backend.recordWaits = true;
  backend.pushExtended(console::scan::down);
  backend.pushText("\r");
  menu();
  ASSERT_EQ(backend.waits.size(), 2u);
  const auto& afterDown = backend.waits[1];
  EXPECT_EQ(afterDown.at(5, 29).background, bar().background);
  EXPECT_EQ(afterDown.at(4, 30).foreground, palette.menuKeyColors.foreground);
  // The chosen item is left wholly in menuColors, its hot letter too.
  EXPECT_EQ(colorsAt(5, 30), palette.menuColors);
}

TEST_F(MenuTest, HelpPutsEveryCellBack) {
  backend.pushText("\r");
  position = MenuItem::previewText;
  menu();
  drawScreen();
  backend.recordWaits = true;
  backend.pushExtended(console::scan::f1);
  backend.pushText("a\r");                  // ignored by the help
  backend.pushExtended(console::scan::f1);  // ignored by the help too
  backend.pushText("\x1b");
  backend.pushText(";\x1b\r");  // ";" opens the help like F1
  const app::MenuChoice choice = menu();
  const auto& beforeHelp = backend.waits[0];
  const auto& help = backend.waits[1];
  EXPECT_TRUE(testsupport::matchesGolden(help, "app", "hot_key_help"));
  EXPECT_EQ(backend.waits[5].cells, beforeHelp.cells);  // back in the menu after Esc
  EXPECT_EQ(backend.waits[7].cells, beforeHelp.cells);
  EXPECT_EQ(choice.item, MenuItem::previewText);
}

TEST_F(MenuTest, HelpLooksTheSameInMonochrome) {
  palette = console::Palette::monochrome();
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
    drawScreen();
    const console::Cells before = con.screen().cells;
    backend.recordWaits = true;
    backend.waits.clear();
    backend.pushText(c.keys);
    EXPECT_EQ(app::quitPrompt(con, palette, app::QuitMode::ask), c.leaves);
    EXPECT_TRUE(testsupport::matchesGolden(backend.waits[0], "app", "quit_question"));
    if (c.leaves) {
      EXPECT_EQ(con.cursorRow(), 23);
      EXPECT_EQ(con.cursorColumn(), 1);
    } else {
      EXPECT_EQ(con.screen().cells, before);  // the question erased, nothing else touched
    }
  }
}

TEST_F(MenuTest, ExitScreenShowsTheLogoAndBannerOnBlack) {
  EXPECT_TRUE(app::quitPrompt(con, palette, app::QuitMode::quickExit));
  EXPECT_TRUE(testsupport::matchesGolden(con.screen(), "app", "exit_screen"));
}

}  // namespace
