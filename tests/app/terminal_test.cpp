// The real program on a real terminal (tmux): what the terminal shows must be the screens the
// program drew, from the title screen to the exit screen, which stays with the prompt after it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/console_fixture.h"
#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WrappedProgram;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> paneRows(const std::string& capture) {
  std::vector<std::string> rows;
  std::istringstream lines(capture);
  for (std::string line; std::getline(lines, line);) rows.push_back(trimmed(line));
  rows.resize(25);
  return rows;
}

class TerminalTest : public testing_support::ConsoleTest {
 protected:
  // The screens at each key wait of the same run on the in-memory console.
  std::vector<console::ScreenModel> screensInMemory(const std::vector<console::Key>& script) {
    const fs::path previous = fs::current_path();
    setenv("KALIGRON", fs::path(KALIGRON_DATAFILE).parent_path().c_str(), 1);
    fs::current_path(fs::temp_directory_path());
    backend.recordWaits = true;
    for (const console::Key& key : script) backend.pushKey(key);
    app::runProgram(con, st, app::parseOptions("", nullptr));
    fs::current_path(previous);
    unsetenv("KALIGRON");
    std::vector<console::ScreenModel> screens = backend.waits;
    screens.push_back(con.screen());  // the exit screen
    return screens;
  }

  static void expectSameRows(const std::vector<std::string>& shown,
                             const console::ScreenModel& drawn, int lastRow = 25) {
    for (int r = 1; r <= lastRow; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      EXPECT_EQ(shown[static_cast<std::size_t>(r - 1)], trimmed(drawn.rowText(r)));
    }
  }
};

TEST_F(TerminalTest, TitleMenuHelpAndTheExitScreenLeftForThePrompt) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  const std::vector<console::ScreenModel> drawn =
      screensInMemory({console::Key::character('\r'), console::Key::extended(console::scan::f1),
                       console::Key::character(27), console::Key::character('x')});
  ASSERT_EQ(drawn.size(), 5u);  // title, menu, help, menu, exit screen

  WrappedProgram run({KALIGRON_BINARY});
  auto& pane = run.session();

  ASSERT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
  {
    SCOPED_TRACE("title screen");
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[7],
              "│                    Kaligron  v1.31                                           │");
    EXPECT_EQ(rows[23],
              "│                               Press <Return>                                 │");
    expectSameRows(rows, drawn[0]);
  }

  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  {
    SCOPED_TRACE("main menu");
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[1],
              "│                    ╒═[Main]════════════════════════════╕                     │");
    EXPECT_EQ(rows[3],
              "│                    │       Select Character Set        │                     │");
    EXPECT_EQ(rows[10],
              "│                    │       Quit                        │                     │");
    EXPECT_EQ(rows[12],
              "│                    ╘═══════════════════════════════════╛                     │");
    EXPECT_EQ(rows[14],
              "│                            Working File:  None                               │");
    expectSameRows(rows, drawn[1]);
  }

  pane.sendKeys({"F1"});
  ASSERT_TRUE(pane.waitForText("Hot Keys")) << pane.capture();
  {
    SCOPED_TRACE("help");
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[2],
              "│  ║                               Hot Keys                                 ║  │");
    EXPECT_EQ(rows[13],
              "│  ║                       <X>  Quick exit - no prompt                      ║  │");
    expectSameRows(rows, drawn[2]);
  }

  pane.sendKeys({"Escape"});
  ASSERT_TRUE(pane.waitForText("═[Main]═")) << pane.capture();
  expectSameRows(paneRows(pane.capture()), drawn[3]);

  pane.sendKeys({"x"});
  ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
  ASSERT_EQ(run.waitForStatus(), 0);
  {
    SCOPED_TRACE("exit screen");
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[4], "                     Kaligron  v1.31");
    expectSameRows(rows, drawn[4], 22);
    // The prompt goes on where the program left the cursor.
    EXPECT_EQ(rows[22], WrappedProgram::kMarker);
  }
  EXPECT_EQ(run.modesChanged(), "");
}

// The shell runs on the terminal's own screen, under the program's last words, and the menu
// comes back fully drawn after it.
TEST_F(TerminalTest, ShellKeepsItsHintInViewAndTheMenuComesBack) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  WrappedProgram run({KALIGRON_BINARY}, {{"SHELL", "/bin/sh"}, {"PS1", "shell-prompt$ "}});
  auto& pane = run.session();
  ASSERT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  pane.sendKeys({"d"});
  ASSERT_TRUE(pane.waitForText("shell-prompt$")) << pane.capture();
  {
    const auto rows = paneRows(pane.capture());
    EXPECT_EQ(rows[0], "Enter 'EXIT' to return to Kaligron");
    EXPECT_EQ(rows[1], "shell-prompt$");
  }
  pane.sendText("exit");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  const auto rows = paneRows(pane.capture());
  EXPECT_EQ(rows[3],
            "│                    │       Select Character Set        │                     │");
  pane.sendKeys({"x"});
  ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
  EXPECT_EQ(run.waitForStatus(), 0);
  EXPECT_EQ(run.modesChanged(), "");
}

// A copy of the program in a folder of its own, with no datafile anywhere it looks: the
// failure screen, one key, and an end with status 1 and the prompt on row 23.
TEST_F(TerminalTest, NoDatafileShowsTheFailureScreenAndEndsWithStatusOne) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  if (fs::exists(fs::path(KALIGRON_DATA_DIR) / "$SETDATA") || fs::exists("/KALIGRON/$SETDATA")) {
    GTEST_SKIP() << "a datafile is installed where every copy of the program finds it";
  }
  WrappedProgram run({"sh", "-c", "cp \"$1\" ./kaligron && exec ./kaligron", "sh", KALIGRON_BINARY},
                     {{"KALIGRON", "/nonexistent"}});
  auto& pane = run.session();
  ASSERT_TRUE(pane.waitForText("Press <Return>")) << pane.capture();
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Press key to Exit")) << pane.capture();
  const auto rows = paneRows(pane.capture());
  EXPECT_EQ(rows[9], "             Datafile '$SETDATA' is not in the current directory.");
  EXPECT_EQ(rows[10], "             or is not  available.  Check  .DOC  for information.");
  pane.sendKeys({"z"});
  ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
  EXPECT_EQ(run.waitForStatus(), 1);
  EXPECT_EQ(paneRows(pane.capture())[22], WrappedProgram::kMarker);
  EXPECT_EQ(run.modesChanged(), "");
}

}  // namespace
