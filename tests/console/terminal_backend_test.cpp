#include "console/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/pseudo_terminal.h"

namespace console {
namespace {

// ---- The real backend on a pseudo-terminal -----------------------------------------------

TEST(OpenTerminal, RefusesWhatIsNoTerminalAndLeavesItUntouched) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  try {
    TerminalBackend backend(TerminalEndpoints{fds[0], fds[1], "xterm-256color", false});
    ADD_FAILURE() << "a pipe was taken for a terminal";
  } catch (const TerminalUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("terminal"), std::string::npos) << e.what();
  }
  close(fds[1]);
  char byte;
  EXPECT_EQ(read(fds[0], &byte, 1), 0) << "something was written";
  close(fds[0]);
}

TEST(OpenTerminal, RefusesAnUnknownOrMissingTerm) {
  struct Case {
    const char* name;
    std::string termName;
    const char* environmentTerm;  // nullptr: TERM unset
    const char* message;
  };
  const Case cases[] = {
      {"unknown TERM", "no-such-terminal-kind", "xterm", "no-such-terminal-kind"},
      {"a terminal that cannot place the cursor", "dumb", "xterm", "TERM=dumb cannot"},
      {"TERM missing", "", nullptr, "TERM is not set"},
      {"TERM empty", "", "", "TERM is not set"},
  };
  const char* saved = getenv("TERM");
  const std::string savedTerm = saved != nullptr ? saved : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PseudoTerminal pty(25, 80);
    termios before{};
    ASSERT_EQ(tcgetattr(pty.slaveFd(), &before), 0);
    if (c.environmentTerm != nullptr) {
      setenv("TERM", c.environmentTerm, 1);
    } else {
      unsetenv("TERM");
    }
    try {
      TerminalBackend backend(TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), c.termName, false});
      ADD_FAILURE() << "no error";
    } catch (const TerminalUnavailable& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(pty.takeOutput(), "");
    termios after{};
    ASSERT_EQ(tcgetattr(pty.slaveFd(), &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
  }
  if (saved != nullptr) {
    setenv("TERM", savedTerm.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

class BackendOnPty : public ::testing::Test {
 protected:
  void open(int rows = 25, int columns = 80, const char* term = "xterm-256color") {
    pty = std::make_unique<testsupport::PseudoTerminal>(rows, columns);
    backend = std::make_unique<TerminalBackend>(
        TerminalEndpoints{pty->slaveFd(), pty->slaveFd(), term, false});
  }

  static ScreenModel screenWithText(const std::string& text, int row = 1) {
    ScreenModel screen;
    for (std::size_t i = 0; i < text.size(); ++i) {
      screen.at(row, static_cast<int>(i) + 1).ch = static_cast<std::uint8_t>(text[i]);
    }
    return screen;
  }

  // The parameters of every SGR sequence in out, in order ("0;97;44" gives 0, 97, 44).
  static std::vector<int> sgrParameters(const std::string& out) {
    std::vector<int> codes;
    for (std::size_t at = out.find("\033["); at != std::string::npos;
         at = out.find("\033[", at + 1)) {
      const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
      if (end == std::string::npos || out[end] != 'm') continue;
      std::string parameters = out.substr(at + 2, end - at - 2);
      if (parameters.empty()) parameters = "0";
      std::size_t from = 0;
      for (;;) {
        const std::size_t semicolon = parameters.find(';', from);
        codes.push_back(std::stoi("0" + parameters.substr(from, semicolon - from)));
        if (semicolon == std::string::npos) break;
        from = semicolon + 1;
      }
    }
    return codes;
  }
  static bool hasCode(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }

  std::unique_ptr<testsupport::PseudoTerminal> pty;
  std::unique_ptr<TerminalBackend> backend;
};

TEST_F(BackendOnPty, ReadsRawKeysAndDecodesThem) {
  open();
  const ScreenModel screen;
  // Ctrl-C and Ctrl-S arrive as keys only when the tty is raw (no ISIG, no IXON).
  pty->type("\033[Ax\xC3\xA9\x03\x13\r\x7f");
  const Key expected[] = {Key::extended(scan::up), Key::character('x'),  Key::character(0x82),
                          Key::character(3),       Key::character(0x13), Key::character(13),
                          Key::character(8)};
  for (const Key& key : expected) {
    SCOPED_TRACE(keyNumber(key));
    EXPECT_EQ(backend->waitForKey(screen), key);
  }
  EXPECT_EQ(backend->pollKey(), std::nullopt);
  pty->type("\033");
  EXPECT_EQ(backend->waitForKey(screen), Key::character(27)) << "Esc alone, after the delay";
  pty->type("\0331");
  EXPECT_EQ(backend->waitForKey(screen), Key::extended(scan::alt1));
}

TEST_F(BackendOnPty, SwitchesMetaSendsEscapeOnAndRestoresItAtTheEnd) {
  open();
  backend->show(ScreenModel{});
  EXPECT_NE(pty->takeOutput().find("\033[?1036s\033[?1036h"), std::string::npos);
  backend->leave(screenWithText("bye"));
  EXPECT_NE(pty->takeOutput().find("\033[?1036r"), std::string::npos);
}

TEST_F(BackendOnPty, SendsOnlyWhatChanged) {
  open();
  ScreenModel screen = screenWithText("Hello");
  backend->show(screen);
  EXPECT_NE(pty->takeOutput().find("Hello"), std::string::npos);
  backend->show(screen);
  EXPECT_EQ(pty->takeOutput(), "") << "an unchanged frame sends nothing";
  screen.at(10, 40).ch = 0xB0;  // light shade
  backend->show(screen);
  const std::string out = pty->takeOutput();
  EXPECT_NE(out.find("\xE2\x96\x91"), std::string::npos) << out;
  EXPECT_LT(out.size(), 30u) << out;
}

TEST_F(BackendOnPty, RepeatsALineOnlyWhereTheTerminalProvedItCan) {
  struct Case {
    const char* name;
    std::string typed;  // the answer to the probe of the first frame, or its start
    std::string then;   // typed after the backend has read that
    Key first;          // the first key the program gets
    bool repeats;
  };
  const Case cases[] = {
      {"xterm moves to column 3", "\033[1;3R", "z", Key::character('z'), true},
      {"tmux repeats ASCII only: column 2", "\033[1;2R", "z", Key::character('z'), false},
      {"the answer split by a slow line", "\033[1;", "3Rz", Key::character('z'), true},
      {"no answer", "", "z", Key::character('z'), false},
      {"a lone Esc while the answer is awaited", "\033", "", Key::character(27), false},
  };
  const std::string line = "\xE2\x94\x80";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend.reset();  // one curses screen at a time
    open();
    backend->show(ScreenModel{});
    EXPECT_NE(pty->takeOutput().find(line + "\033[1b\033[6n"), std::string::npos);
    pty->type(c.typed);
    EXPECT_EQ(backend->pollKey(), std::nullopt);
    pty->type(c.then);
    EXPECT_EQ(backend->waitForKey(ScreenModel{}), c.first) << "the answer is no key";
    ScreenModel screen;
    for (int column = 1; column <= 40; ++column) screen.at(2, column).ch = 0xC4;
    backend->show(screen);
    const std::string out = pty->takeOutput();
    EXPECT_EQ(out.find("\033[39b") != std::string::npos, c.repeats) << out;
    EXPECT_NE(out.find(line), std::string::npos) << out;
  }
}

TEST_F(BackendOnPty, ShowsColoursInTheConsoleNumbering) {
  open();
  struct Case {
    const char* name;
    std::uint8_t fg, bg;
    int code;  // an SGR parameter
  };
  const Case cases[] = {
      {"blue foreground", 1, 0, 34},
      {"red background", 7, 4, 41},
      {"light blue uses the bright colour", 9, 0, 94},
      {"brown is yellow", 6, 0, 33},
  };
  ScreenModel screen;
  backend->show(screen);
  pty->takeOutput();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.at(5, 5) = Cell{'#', c.fg, c.bg, false};
    backend->show(screen);
    const std::string out = pty->takeOutput();
    EXPECT_TRUE(hasCode(sgrParameters(out), c.code)) << out;
  }
}

TEST_F(BackendOnPty, CursorShapesAndVisibility) {
  open();
  struct Case {
    const char* name;
    bool visible;
    int startLine;
    const char* sequence;
  };
  const Case cases[] = {
      {"overwrite shape is an underline", true, 6, "\033[3 q"},
      {"insert shape is a block", true, 3, "\033[1 q"},
      {"hidden", false, 6, "\033[?25l"},
      {"shown again", true, 6, "\033[?25h"},
  };
  ScreenModel screen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.cursor.visible = c.visible;
    screen.cursor.startLine = c.startLine;
    backend->show(screen);
    const std::string out = pty->takeOutput();
    EXPECT_NE(out.find(c.sequence), std::string::npos) << out;
  }
  screen.cursor.row = 12;
  screen.cursor.column = 80;
  screen.cursor.pendingWrap = true;
  backend->show(screen);
  EXPECT_NE(pty->takeOutput().find("\033[12;80H"), std::string::npos);
}

TEST_F(BackendOnPty, ASmallTerminalShowsANoticeAndDropsKeysUntilItGrows) {
  open(20, 60);
  const ScreenModel screen = screenWithText("Main menu");
  backend->show(screen);
  const std::string out = pty->takeOutput();
  EXPECT_NE(out.find("\033[8;25;80t"), std::string::npos) << "asked once to become 80x25";
  EXPECT_NE(out.find("Kaligron needs 80x25; this terminal is 60x20. Ctrl-C quits."),
            std::string::npos)
      << out;
  pty->type("a");
  EXPECT_EQ(backend->pollKey(), std::nullopt);
  // The pty is not this process's terminal, so the kernel sends no SIGWINCH: raise one.
  pty->resize(30, 100);
  raise(SIGWINCH);
  EXPECT_EQ(backend->pollKey(), std::nullopt);
  EXPECT_NE(pty->takeOutput().find("Main menu"), std::string::npos) << "shown again in full";
  pty->type("b");
  EXPECT_EQ(backend->waitForKey(screen), Key::character('b'));
  EXPECT_EQ(pty->takeOutput().find("\033[8;25;80t"), std::string::npos) << "large enough";

  pty->resize(24, 80);
  raise(SIGWINCH);
  pty->type("q");
  EXPECT_EQ(backend->pollKey(), std::nullopt);
  EXPECT_NE(pty->takeOutput().find("\033[8;25;80t"), std::string::npos) << "asked again";
  pty->type("\x03");
  EXPECT_THROW(backend->waitForKey(screen), QuitRequested) << "Ctrl-C on the notice quits";
}

TEST_F(BackendOnPty, LeaveWritesTheLastScreenAndPutsTheCursorOnItsRow) {
  open();
  ScreenModel screen = screenWithText("Goodbye", 3);
  screen.at(3, 1).foreground = 12;
  screen.at(25, 80).ch = 0xBC;  // ╝
  screen.cursor.row = 23;
  backend->show(screen);
  pty->takeOutput();
  backend->leave(screen);
  const std::string out = pty->takeOutput();
  const auto goodbye = out.find("oodbye");
  ASSERT_NE(goodbye, std::string::npos) << out;
  EXPECT_NE(out.find("\033[91m"), std::string::npos) << "light red as the bright colour";
  EXPECT_NE(out.find("\xE2\x95\x9D"), std::string::npos);
  const std::string tail = "\033[23;1H";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

// Whatever scrolling region an earlier program left goes, for the terminal's real size, and
// the cursor is left on its real bottom row.
TEST_F(BackendOnPty, TheStartAndTheEndFollowTheTerminalsRealSize) {
  for (const auto& [rows, columns] : {std::pair{25, 80}, std::pair{40, 120}, std::pair{60, 200}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    backend.reset();
    open(rows, columns);
    backend->show(screenWithText("Hello"));
    EXPECT_NE(pty->takeOutput().find("\033[1;" + std::to_string(rows) + "r"), std::string::npos);
    backend->leave(screenWithText("Bye"));
    const std::string out = pty->takeOutput();
    const auto bottom = out.find("\033[" + std::to_string(rows) + ";1H");
    ASSERT_NE(bottom, std::string::npos) << out;
    EXPECT_LT(bottom, out.find("\033[?1049l")) << out;
  }
}

TEST_F(BackendOnPty, TheTerminalModesComeBackWhenTheBackendGoesWithoutLeave) {
  pty = std::make_unique<testsupport::PseudoTerminal>(25, 80);
  termios before{};
  ASSERT_EQ(tcgetattr(pty->slaveFd(), &before), 0);
  {
    TerminalBackend raw(TerminalEndpoints{pty->slaveFd(), pty->slaveFd(), "xterm-256color", false});
    raw.show(ScreenModel{});
    termios during{};
    ASSERT_EQ(tcgetattr(pty->slaveFd(), &during), 0);
    EXPECT_EQ(during.c_lflag & (ISIG | ICANON | ECHO), 0u);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty->slaveFd(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(BackendOnPty, RunShellHandsOverAndRepaintsEverything) {
  open();
  const char* saved = getenv("SHELL");
  const std::string savedShell = saved != nullptr ? saved : "";
  const ScreenModel screen = screenWithText("Before the shell");
  backend->show(screen);
  pty->takeOutput();

  setenv("SHELL", "/bin/true", 1);
  EXPECT_EQ(backend->runShell(screen), std::nullopt);
  std::string out = pty->takeOutput();
  const auto restore = out.find("\033[?1036r");
  const auto set = out.find("\033[?1036h");
  ASSERT_NE(restore, std::string::npos) << out;
  ASSERT_NE(set, std::string::npos) << out;
  EXPECT_LT(restore, set);
  EXPECT_NE(out.find("Before the shell", set), std::string::npos) << "repainted in full";

  setenv("SHELL", "/no/such/shell", 1);
  EXPECT_EQ(backend->runShell(screen),
            "Cannot start the shell /no/such/shell: No such file or directory");
  out = pty->takeOutput();
  EXPECT_NE(out.find("Before the shell"), std::string::npos) << "the terminal was taken back";
  if (saved != nullptr) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
}

TEST_F(BackendOnPty, MonochromeTerminalUsesReverseAndATallerCursor) {
  open(25, 80, "vt100");
  EXPECT_TRUE(backend->displayFacts().monochromeAdapter);
  EXPECT_EQ(backend->displayFacts().cursorBottomLine, 12);
  ScreenModel screen;
  backend->show(screen);
  pty->takeOutput();
  screen.at(1, 1) = Cell{'R', 0, 7, false};
  backend->show(screen);
  const std::string out = pty->takeOutput();
  const std::vector<int> codes = sgrParameters(out);
  EXPECT_TRUE(hasCode(codes, 7)) << out;  // reverse
  for (const int code : codes) {
    EXPECT_FALSE((code >= 30 && code <= 49) || (code >= 90 && code <= 107)) << "a colour: " << out;
  }
}

}  // namespace
}  // namespace console
