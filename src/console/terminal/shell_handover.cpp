#include "console/terminal/shell_handover.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/terminal_signals.h"

namespace console {
namespace {

// tcsetpgrp from a process group that is not in the foreground raises SIGTTOU, which would
// stop the program: it is ignored for the call.
void giveTerminalTo(int fd, pid_t group) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &previous);
  tcsetpgrp(fd, group);
  sigaction(SIGTTOU, &previous, nullptr);
}

// Until the child ends; a stop is answered by continuing it.
void waitForShell(pid_t child, int fd) {
  for (;;) {
    int status = 0;
    const pid_t got = waitpid(child, &status, WUNTRACED);
    if (got < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (!WIFSTOPPED(status)) return;
    const pid_t group = getpgid(child);
    if (group > 0 && group != getpgrp()) {
      giveTerminalTo(fd, group);
      kill(-group, SIGCONT);
    } else {
      kill(child, SIGCONT);  // in our own group: the program needs no SIGCONT of its own
    }
  }
}

}  // namespace

std::string userShell() {
  const char* env = std::getenv("SHELL");
  return env != nullptr && *env != '\0' ? env : "/bin/sh";
}

int runShellOn(const std::string& shell, int inputFd, int outputFd) {
  int errorPipe[2] = {-1, -1};
  if (pipe2(errorPipe, O_CLOEXEC) != 0) return errno;
  std::string program = shell;
  int startError = 0;
  terminal_signals::ignoreInteractive();
  const pid_t child = fork();
  if (child == 0) {
    terminal_signals::resetInChild();
    if (inputFd != 0) dup2(inputFd, 0);
    if (outputFd != 1) dup2(outputFd, 1);
    if (outputFd != 2) dup2(outputFd, 2);
    char* argv[] = {program.data(), nullptr};
    execvp(argv[0], argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(errorPipe[1], &error, sizeof error);
    _exit(127);
  }
  if (child < 0) startError = errno;
  ::close(errorPipe[1]);
  if (child > 0) {
    // The pipe closes on a successful exec; an error number comes through it otherwise.
    int error = 0;
    ssize_t got;
    do {
      got = ::read(errorPipe[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof error)) startError = error;
    waitForShell(child, outputFd);
  }
  ::close(errorPipe[0]);
  terminal_signals::resumeInteractive();
  return startError;
}

void takeForeground(int fd) {
  if (tcgetpgrp(fd) != getpgrp()) giveTerminalTo(fd, getpgrp());
}

}  // namespace console
