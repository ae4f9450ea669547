// The real backend and the signals that reach it: a continue after a stop from outside, and a
// termination while it waits for a key.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "console/console_failure.h"
#include "console/terminal/terminal_backend.h"
#include "console/terminal_signals.h"
#include "support/pseudo_terminal.h"

namespace console {
namespace {

// SIGCONT (after a SIGSTOP from outside, which the program never sees) may follow anything
// done to the terminal meanwhile: the modes are set again and every cell is sent again.
TEST(BackendSignals, AContinueSetsTheModesAgainAndRepaintsEverything) {
  testsupport::PseudoTerminal pty(25, 80);
  TerminalBackend backend(TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), "xterm-256color", true});
  ScreenModel screen;
  for (int row = 1; row <= kRows; ++row)
    screen.at(row, 1 + row).ch = static_cast<std::uint8_t>('a' + row);
  backend.show(screen);
  pty.takeOutput();
  termios changed{};
  ASSERT_EQ(tcgetattr(pty.slaveFd(), &changed), 0);
  changed.c_lflag |= ECHO | ICANON;  // as a shell might have left it
  ASSERT_EQ(tcsetattr(pty.slaveFd(), TCSANOW, &changed), 0);
  raise(SIGCONT);
  EXPECT_EQ(backend.pollKey(), std::nullopt);
  const std::string out = pty.takeOutput();
  EXPECT_NE(out.find("\033[?1036h"), std::string::npos) << out;
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_NE(out.find(std::string(1, static_cast<char>('a' + row))), std::string::npos) << row;
  }
  termios now{};
  ASSERT_EQ(tcgetattr(pty.slaveFd(), &now), 0);
  EXPECT_EQ(now.c_lflag & (ECHO | ICANON), 0u) << "raw again";
}

// A signal ends a blocked key wait by unwinding; main then re-raises it.
TEST(BackendSignals, TerminationSignalUnwindsTheKeyWaitAndIsReraised) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::PseudoTerminal pty(25, 80);
        int signal = 0;
        try {
          TerminalBackend backend(
              TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), "xterm-256color", true});
          const pid_t parent = getpid();
          if (fork() == 0) {
            usleep(100 * 1000);
            kill(parent, SIGTERM);
            _exit(0);
          }
          backend.waitForKey(ScreenModel{});
        } catch (const Interrupted& e) {
          signal = e.signalNumber;
        }
        if (signal != 0) reraise(signal);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace console
