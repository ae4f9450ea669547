// Long work between key waits, such as reading a huge file, asks the backend as it goes
// whether the program must end: a signal came, or the terminal has gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "console/console.h"
#include "console/console_failure.h"
#include "console/terminal/terminal_backend.h"
#include "support/pseudo_terminal.h"

namespace console {
namespace {

TEST(Interruption, ATerminalThatHungUpEndsTheWork) {
  testsupport::PseudoTerminal pty(25, 80);
  TerminalBackend backend(TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), "xterm-256color", false});
  Console console(backend);
  EXPECT_NO_THROW(console.throwIfInterrupted());
  pty.hangUp();
  try {
    console.throwIfInterrupted();
    ADD_FAILURE() << "the hang-up went unnoticed";
  } catch (const Interrupted& interrupted) {
    EXPECT_EQ(interrupted.signalNumber, SIGHUP);
  }
}

TEST(Interruption, ATerminationSignalEndsTheWorkAndIsReraised) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          testsupport::PseudoTerminal pty(25, 80);
          int caught = 0;
          try {
            TerminalBackend backend(
                TerminalEndpoints{pty.slaveFd(), pty.slaveFd(), "xterm-256color", true});
            Console console(backend);
            console.throwIfInterrupted();
            raise(signal);
            console.throwIfInterrupted();
          } catch (const Interrupted& interrupted) {
            caught = interrupted.signalNumber;
          }
          if (caught != 0) reraise(caught);
          _exit(0);
        },
        ::testing::KilledBySignal(signal), "");
  }
}

}  // namespace
}  // namespace console
