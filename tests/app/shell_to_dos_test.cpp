// "Shell to DOS" on the in-memory backend: the screen the shell starts on, and a shell that
// cannot start.
#include "app/shell_to_dos.h"

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"

namespace {

class ShellTest : public testsupport::ConsoleTest {
 protected:
  ShellTest() { app::drawMainScreen(con, palette, ""); }
};

TEST_F(ShellTest, TheShellStartsOnAClearedScreenAndTheMenuIsDrawnAgain) {
  EXPECT_EQ(app::shellToDos(con, palette), state::KeepMenuScreen::redraw);
  EXPECT_EQ(backend.shells, 1);
  EXPECT_TRUE(testsupport::matchesGolden(backend.lastShown, "app", "shell"));
}

TEST_F(ShellTest, AShellThatCannotStartIsToldOnTheMenuWhichStays) {
  const console::Cells menu = con.screen().cells;
  backend.shellFailure = "Cannot start the shell /bin/nowhere: No such file or directory";
  backend.recordWaits = true;
  keys("x\x1b");  // only Esc dismisses the message
  EXPECT_EQ(app::shellToDos(con, palette), state::KeepMenuScreen::keep);
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.back(), "app", "shell_failed"));
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(con.screen().cells, menu);  // the message is gone again
}

}  // namespace
