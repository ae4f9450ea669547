// Kaligron: big letters from short lines of text, written as ANSI art or plain text.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/version.h"
#include "cli/cli_driver.h"
#include "cli/cli_options.h"
#include "console/console.h"
#include "console/console_failure.h"
#include "console/terminal/terminal_backend.h"
#include "console/terminal_signals.h"

int main(int argc, char** argv) {
  // Past the file-size limit (ulimit -f) a write then fails with EFBIG, which the writer and
  // the command line report like a full disk, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments) {
    if (argument == "--") break;  // what follows is text to draw
    // The short forms are the command-line mode's, as the banner programs have them.
    if (argument == "--help" || argument == "-h") {
      std::fputs(app::usageText().c_str(), stdout);
      return 0;
    }
    if (argument == "--version" || argument == "-V" || argument == "-v") {
      std::printf("kaligron %.*s\n", static_cast<int>(app::kVersionNumber.size()),
                  app::kVersionNumber.data());
      return 0;
    }
  }
  // A filter, as the banner programs are: the full-screen program needs a terminal on both
  // ends; anything else draws on standard output.
  if (!cli::fullScreenWanted(::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1,
                             arguments)) {
    return cli::runCommandLine(arguments);
  }
  const app::Options options =
      app::parseOptions(app::commandLineText(arguments), state::noColorVariable());

  std::unique_ptr<console::Backend> backend;
  try {
    backend = console::openTerminal();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kaligron: %s\n%s", error.what(), cli::kStandardOutputHint);
    return 1;
  }

  int signal = 0;
  int status = 0;
  std::string failure;
  try {
    console::Console console(*backend);
    auto program = std::make_unique<app::ProgramState>();
    status = app::runProgram(console, *program, options);
    console.leave();
  } catch (const console::Interrupted& interrupted) {
    signal = interrupted.signalNumber;
  } catch (const console::QuitRequested&) {
    status = 0;  // Ctrl-C on the notice of a terminal too small: as Quit
  } catch (const std::exception& error) {
    failure = error.what();
  }
  backend.reset();  // the terminal is restored before anything is printed
  if (signal != 0) console::reraise(signal);
  if (!failure.empty()) {
    std::fprintf(stderr, "kaligron: %s\n", failure.c_str());
    return 1;
  }
  return status;
}
