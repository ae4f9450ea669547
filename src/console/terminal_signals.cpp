#include "console/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace console {
namespace {

volatile sig_atomic_t gTermination = 0;
volatile sig_atomic_t gResize = 0;
volatile sig_atomic_t gWakeWrite = -1;
int gWakeRead = -1;

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Saved {
  bool installed = false;
  bool termination = false;
  struct sigaction winch {};
  struct sigaction terminate[3]{};
  struct sigaction interrupt {};
  struct sigaction quit {};
  bool interactiveIgnored = false;
};
Saved gSaved;

extern "C" void onSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) {
    gResize = 1;
  } else {
    gTermination = signal;
  }
  if (gWakeWrite >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

void openWakePipe() {
  if (gWakeRead >= 0) return;
  int fds[2];
  if (pipe(fds) != 0) return;  // without it a signal still interrupts poll() with EINTR
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
}

void catchSignal(int signal, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked poll() returns EINTR
  sigaction(signal, &action, previous);
}

}  // namespace

void reraise(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

namespace terminal_signals {

void install(bool catchTermination) {
  openWakePipe();
  if (!gSaved.installed) {
    catchSignal(SIGWINCH, &gSaved.winch);
    gSaved.installed = true;
  }
  if (catchTermination && !gSaved.termination) {
    for (int i = 0; i < 3; ++i) catchSignal(kTerminationSignals[i], &gSaved.terminate[i]);
    gSaved.termination = true;
  }
}

void uninstall() {
  if (gSaved.interactiveIgnored) resumeInteractive();
  if (gSaved.termination) {
    for (int i = 0; i < 3; ++i) sigaction(kTerminationSignals[i], &gSaved.terminate[i], nullptr);
    gSaved.termination = false;
  }
  if (gSaved.installed) {
    sigaction(SIGWINCH, &gSaved.winch, nullptr);
    gSaved.installed = false;
  }
  gResize = 0;
}

int wakeFd() {
  return gWakeRead;
}

void drainWake() {
  if (gWakeRead < 0) return;
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

int termination() {
  return gTermination;
}

int endingSignal(int ttyFd) {
  if (gTermination != 0) return gTermination;
  pollfd tty{ttyFd, 0, 0};  // hang-ups and errors are reported whatever is asked for
  if (poll(&tty, 1, 0) == 1 && (tty.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return SIGHUP;
  return 0;
}

bool takeResize() {
  if (gResize == 0) return false;
  gResize = 0;
  return true;
}

void ignoreInteractive() {
  if (gSaved.interactiveIgnored) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &gSaved.interrupt);
  sigaction(SIGQUIT, &ignore, &gSaved.quit);
  gSaved.interactiveIgnored = true;
}

void resumeInteractive() {
  if (!gSaved.interactiveIgnored) return;
  sigaction(SIGINT, &gSaved.interrupt, nullptr);
  sigaction(SIGQUIT, &gSaved.quit, nullptr);
  gSaved.interactiveIgnored = false;
}

void resetInChild() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (int signal :
       {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN}) {
    sigaction(signal, &standard, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace terminal_signals
}  // namespace console
