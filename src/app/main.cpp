// Kaligron: big letters from short lines of text, written as ANSI art or plain text.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/program_state.h"
#include "app/version.h"
#include "cli/cli_driver.h"
#include "cli/cli_options.h"
#include "cli/message.h"
#include "cli/output_sink.h"
#include "console/console.h"
#include "console/console_failure.h"
#include "console/terminal/terminal_backend.h"
#include "console/terminal_signals.h"

namespace {

// A standard descriptor left closed by the caller would be the next file opened: the datafile
// read as standard input, an output file written with error messages. Each is made to exist on
// /dev/null, for reading only, so a closed input reads as empty and a closed output fails to
// write, as a full disk does.
bool standardDescriptorsExist() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened < 0) return false;
    if (opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
  return true;
}

// The answer to --help or --version on standard output; a write that fails is told as the
// drawing paths tell it, and a reader that went away ends it quietly.
int answer(std::string_view text) {
  std::signal(SIGPIPE, SIG_IGN);
  cli::OutputSink out(STDOUT_FILENO);
  try {
    out.write(text);
    out.flush();
  } catch (const cli::OutputFailed& failure) {
    if (failure.error != EPIPE) {
      cli::complain(std::string("standard output: ") + std::strerror(failure.error));
    }
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!standardDescriptorsExist()) return 1;  // before anything else is opened
  // Past the file-size limit (ulimit -f) a write then fails with EFBIG, which the writer and
  // the command line report like a full disk, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments) {
    if (argument == "--") break;  // what follows is text to draw
    // The short forms are the command-line mode's, as the banner programs have them.
    if (argument == "--help" || argument == "-h") return answer(app::usageText());
    if (argument == "--version" || argument == "-V" || argument == "-v") {
      return answer("kaligron " + std::string(app::kVersionNumber) + "\n");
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
    cli::complain(error.what());
    std::fputs(cli::kStandardOutputHint, stderr);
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
    cli::complain(failure);
    return 1;
  }
  return status;
}
