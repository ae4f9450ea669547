// The real program on a real terminal (tmux): what the terminal shows must be the screens the
// program drew, from the title screen to the exit screen, which stays with the prompt after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/display_attributes.h"
#include "support/program_screens.h"
#include "support/screen_golden.h"
#include "support/temp_folder.h"
#include "support/tmux.h"
#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::paneRows;
using testsupport::trimmed;
using testsupport::WrappedProgram;

// The screens at each key wait of the same run on the in-memory console, then the last one.
std::vector<console::ScreenModel> screensInMemory(const std::vector<console::Key>& script) {
  return testsupport::screensInMemory(script, fs::path(KALIGRON_DATAFILE).parent_path().string());
}

class TerminalTest : public ::testing::Test {
 protected:
  static void expectSameRows(const std::vector<std::string>& shown,
                             const console::ScreenModel& drawn, int lastRow = 25) {
    for (int r = 1; r <= lastRow; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      EXPECT_EQ(shown[static_cast<std::size_t>(r - 1)], trimmed(drawn.rowText(r)));
    }
  }
  // The pane shows the screen the program drew, and that screen is its golden.
  static void expectShown(const testsupport::TmuxSession& pane, const console::ScreenModel& drawn,
                          const char* golden, int lastRow = 25) {
    SCOPED_TRACE(golden);
    EXPECT_TRUE(testsupport::matchesGolden(drawn, "app", golden));
    expectSameRows(paneRows(pane.capture()), drawn, lastRow);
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
  expectShown(pane, drawn[0], "title_screen");
  pane.sendKeys({"Enter"});
  ASSERT_TRUE(pane.waitForText("Working File:  None")) << pane.capture();
  expectShown(pane, drawn[1], "main_menu");
  pane.sendKeys({"F1"});
  ASSERT_TRUE(pane.waitForText("Hot Keys")) << pane.capture();
  expectShown(pane, drawn[2], "hot_key_help");
  pane.sendKeys({"Escape"});
  ASSERT_TRUE(pane.waitForText("═[Main]═")) << pane.capture();
  expectShown(pane, drawn[3], "main_menu");

  pane.sendKeys({"x"});
  ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
  ASSERT_EQ(run.waitForStatus(), 0);
  expectShown(pane, drawn[4], "exit_screen", 22);
  // The prompt goes on where the program left the cursor.
  EXPECT_EQ(paneRows(pane.capture())[22], WrappedProgram::kMarker);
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

// ---- Any terminal: the 80x25 screen exact at the top-left corner -------------------------

using console::Key;
using testsupport::PaneCells;
using testsupport::TmuxSession;

struct Typed {
  const char* tmuxKey;  // as tmux names it
  Key key;              // what the program gets
};

// Title, main menu, the selection screen with a few moves, text entry, preview, a file
// written and viewed, the exit screen.
const std::vector<Typed>& sessionFlow() {
  static const std::vector<Typed> flow = {
      {"Enter", Key::character('\r')},
      {"s", Key::character('s')},
      {"Down", Key::extended(console::scan::down)},
      {"Down", Key::extended(console::scan::down)},
      {"Up", Key::extended(console::scan::up)},
      {"Enter", Key::character('\r')},
      {"e", Key::character('e')},
      {"A", Key::character('A')},
      {"B", Key::character('B')},
      {"F10", Key::extended(console::scan::f10)},
      {"p", Key::character('p')},
      {"z", Key::character('z')},
      {"w", Key::character('w')},
      {"A", Key::character('A')},
      {"a", Key::character('a')},
      {"r", Key::character('r')},
      {"t", Key::character('t')},
      {"Enter", Key::character('\r')},
      {"v", Key::character('v')},
      {"Enter", Key::character('\r')},
      {"Escape", Key::character(27)},
      {"x", Key::character('x')},
  };
  return flow;
}

std::vector<Key> keysOf(const std::vector<Typed>& typed) {
  std::vector<Key> keys;
  for (const Typed& t : typed) keys.push_back(t.key);
  return keys;
}

std::string describe(const testsupport::PaneCell& cell) {
  return "'" + cell.glyph + "' fg " + std::to_string(cell.foreground) + " bg " +
         std::to_string(cell.background) + (cell.bold ? " bold" : "") +
         (cell.blink ? " blink" : "") + (cell.reverse ? " reverse" : "");
}

// The first cell where the pane differs from the drawn screen at its corner (characters and
// colours as the terminal shows them in this colour mode; a blank's foreground cannot be
// seen) or from a blank outside it in the terminal's own colours. Empty when they agree.
// Rows of the screen after lastRow are not compared (the prompt follows the exit screen).
std::string cornerDifference(const PaneCells& pane, const console::ScreenModel& drawn,
                             console::ColorMode mode, int lastRow = console::kRows) {
  for (std::size_t r = 0; r < pane.size(); ++r) {
    for (std::size_t c = 0; c < pane[r].size(); ++c) {
      const testsupport::PaneCell& shown = pane[r][c];
      const int row = static_cast<int>(r) + 1;
      const int column = static_cast<int>(c) + 1;
      const std::string where = "row " + std::to_string(row) + ", column " +
                                std::to_string(column) + ": " + describe(shown);
      if (row > console::kRows || column > console::kColumns) {
        if (shown.glyph != " " || (shown.written && (shown.background != -1 || shown.reverse))) {
          return where + ", outside the screen";
        }
        continue;
      }
      if (row > lastRow) continue;
      const console::Cell& cell = drawn.at(row, column);
      std::string glyph;
      const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
      console::appendUtf8(glyph, blank ? U' ' : console::cp437ToUnicode(cell.ch));
      const console::CellLook look =
          console::cellLook(mode, cell.foreground, cell.background, cell.blink);
      const bool colours = mode != console::ColorMode::monochrome;
      const bool same = shown.glyph == glyph &&
                        (!shown.written || (shown.background == (colours ? look.background : -1) &&
                                            shown.reverse == look.reverse)) &&
                        (blank || (shown.foreground == (colours ? look.foreground : -1) &&
                                   shown.bold == look.bold && shown.blink == look.blink));
      if (!same) {
        return where + ", drawn '" + glyph + "' fg " + std::to_string(look.foreground) + " bg " +
               std::to_string(look.background);
      }
    }
  }
  return "";
}

// Polls until the pane agrees with the drawn screen; the last difference when it never does.
std::string waitForCorner(const TmuxSession& pane, int rows, int columns,
                          const console::ScreenModel& drawn, console::ColorMode mode,
                          int lastRow = console::kRows) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const std::string difference =
        cornerDifference(pane.cells(rows, columns), drawn, mode, lastRow);
    if (difference.empty() || std::chrono::steady_clock::now() >= deadline) return difference;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct PaneCase {
  int rows, columns;
  const char* term;
  console::ColorMode mode;
};

void PrintTo(const PaneCase& c, std::ostream* out) {
  *out << c.columns << "x" << c.rows << " " << c.term;
}

class AnyTerminalTest : public ::testing::TestWithParam<PaneCase> {};

TEST_P(AnyTerminalTest, EveryScreenStandsExactAtTheTopLeftCorner) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  const PaneCase& c = GetParam();
  const std::vector<Typed>& flow = sessionFlow();
  const std::vector<console::ScreenModel> drawn = screensInMemory(keysOf(flow));
  ASSERT_EQ(drawn.size(), flow.size() + 1) << "one screen at each key wait, then the last";
  WrappedProgram run({KALIGRON_BINARY}, {{"TERM", c.term}}, {c.rows, c.columns});
  auto& pane = run.session();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const bool exitScreen = i == flow.size();
    SCOPED_TRACE("screen " + std::to_string(i) +
                 (i > 0 ? std::string(", after ") + flow[i - 1].tmuxKey : std::string()));
    if (exitScreen) {
      ASSERT_TRUE(pane.waitForText(WrappedProgram::kMarker)) << pane.capture();
    }
    ASSERT_EQ(waitForCorner(pane, c.rows, c.columns, drawn[i], c.mode, exitScreen ? 22 : 25), "")
        << pane.capture();
    if (!exitScreen) pane.sendKeys({flow[i].tmuxKey});
  }
  EXPECT_EQ(run.waitForStatus(), 0);
  EXPECT_EQ(run.modesChanged(), "");
}

std::vector<PaneCase> paneCases() {
  const std::pair<int, int> sizes[] = {{25, 80}, {25, 81}, {40, 120}, {60, 200}};
  const std::pair<const char*, console::ColorMode> terms[] = {
      {"xterm-256color", console::ColorMode::sixteenColors},
      {"tmux-256color", console::ColorMode::sixteenColors},
      {"screen", console::ColorMode::eightColors},
      {"linux", console::ColorMode::eightColors},
  };
  std::vector<PaneCase> cases;
  for (const auto& [rows, columns] : sizes) {
    for (const auto& [term, mode] : terms) cases.push_back({rows, columns, term, mode});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SizesAndTerms, AnyTerminalTest, ::testing::ValuesIn(paneCases()),
                         [](const ::testing::TestParamInfo<PaneCase>& param) {
                           std::string term = param.param.term;
                           std::replace(term.begin(), term.end(), '-', '_');
                           return std::to_string(param.param.columns) + "x" +
                                  std::to_string(param.param.rows) + "_" + term;
                         });

// While the program waits at the main menu, the pane grows and shrinks; each time it is
// large enough the whole screen is there again, exact.
TEST(ResizeTest, TheWholeScreenComesBackAfterEachResize) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  const console::ColorMode mode = console::ColorMode::sixteenColors;
  const std::vector<console::ScreenModel> drawn =
      screensInMemory({Key::character('\r'), Key::character('x')});
  struct Step {
    int rows, columns;
  };
  const std::vector<std::vector<Step>> cases = {
      {{25, 80}, {40, 120}, {25, 80}},
      {{40, 120}, {20, 70}, {40, 120}},
  };
  for (const std::vector<Step>& steps : cases) {
    SCOPED_TRACE("from " + std::to_string(steps[0].columns) + "x" + std::to_string(steps[0].rows));
    WrappedProgram run({KALIGRON_BINARY}, {{"TERM", "xterm-256color"}},
                       {steps[0].rows, steps[0].columns});
    auto& pane = run.session();
    ASSERT_EQ(waitForCorner(pane, steps[0].rows, steps[0].columns, drawn[0], mode), "");
    pane.sendKeys({"Enter"});
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(step.columns) + "x" + std::to_string(step.rows));
      pane.resize(step.rows, step.columns);
      if (step.rows < console::kRows || step.columns < console::kColumns) {
        EXPECT_TRUE(pane.waitForText("this terminal is " + std::to_string(step.columns) + "x" +
                                     std::to_string(step.rows) + ". Ctrl-C quits."))
            << pane.capture();
        continue;
      }
      ASSERT_EQ(waitForCorner(pane, step.rows, step.columns, drawn[1], mode), "") << pane.capture();
    }
    pane.sendKeys({"x"});
    EXPECT_EQ(run.waitForStatus(), 0);
    EXPECT_EQ(run.modesChanged(), "");
  }
}

TEST_F(TerminalTest, AnEightyByTwentyFourPaneShowsTheNoticeAndCtrlCQuits) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  WrappedProgram run({KALIGRON_BINARY}, {{"TERM", "xterm-256color"}}, {24, 80});
  auto& pane = run.session();
  ASSERT_TRUE(pane.waitForText("Kaligron needs 80x25; this terminal is 80x24. Ctrl-C quits."))
      << pane.capture();
  pane.sendKeys({"C-c"});
  EXPECT_EQ(run.waitForStatus(), 0) << pane.capture();
  EXPECT_EQ(run.modesChanged(), "");
  EXPECT_NE(run.modesAfter().find("cursor=1"), std::string::npos) << run.modesAfter();
}

// As a user does it from an interactive shell: stopped from outside, then fg.
TEST_F(TerminalTest, StoppedAndBroughtBackWithFgItRepaintsEverything) {
  KALIGRON_SKIP_WITHOUT_TMUX();
  const console::ColorMode mode = console::ColorMode::sixteenColors;
  const std::vector<console::ScreenModel> drawn =
      screensInMemory({Key::character('\r'), Key::character('x')});
  const std::string folder = testsupport::makeTempFolder("stop-").string();
  testsupport::TmuxOptions options;
  options.command = {"/bin/sh", "-i"};
  options.workingDirectory = folder;
  options.environment = {{"TERM", "xterm-256color"}, {"PS1", "shell$ "}};
  {
    TmuxSession pane(options);
    ASSERT_TRUE(pane.waitForText("shell$")) << pane.capture();
    pane.sendText(std::string("stty -g > before; echo $$ > shell.pid; ") + KALIGRON_BINARY);
    pane.sendKeys({"Enter"});
    ASSERT_EQ(waitForCorner(pane, 25, 80, drawn[0], mode), "") << pane.capture();
    pane.sendKeys({"Enter"});
    ASSERT_EQ(waitForCorner(pane, 25, 80, drawn[1], mode), "") << pane.capture();
    std::ifstream pidFile(fs::path(folder) / "shell.pid");
    pid_t shell = 0;
    ASSERT_TRUE(pidFile >> shell);
    const std::optional<pid_t> program = testsupport::childOf(shell);
    ASSERT_TRUE(program);

    ASSERT_EQ(::kill(*program, SIGTSTP), 0);
    ASSERT_TRUE(pane.waitForText("Stopped")) << pane.capture();
    EXPECT_EQ(pane.paneFormat("#{alternate_on} #{cursor_flag}"), "0 1");
    pane.sendText("stty -g > stopped; fg");
    pane.sendKeys({"Enter"});
    ASSERT_EQ(waitForCorner(pane, 25, 80, drawn[1], mode), "") << "not repainted in full";
    EXPECT_EQ(pane.paneFormat("#{alternate_on}"), "1");
    auto read = [&](const char* name) {
      std::ifstream in(fs::path(folder) / name);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read("stopped"), read("before")) << "the tty's modes while stopped";
    EXPECT_FALSE(read("before").empty());
    pane.sendKeys({"x"});
    EXPECT_TRUE(pane.waitForText("shell$")) << pane.capture();
  }
  fs::remove_all(folder);
}

}  // namespace
