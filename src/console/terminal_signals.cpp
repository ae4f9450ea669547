#include "console/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace console {
namespace {

volatile sig_atomic_t gTermination = 0;
volatile sig_atomic_t gResize = 0;
volatile sig_atomic_t gStop = 0;
volatile sig_atomic_t gContinued = 0;
volatile sig_atomic_t gWakeWrite = -1;
int gWakeRead = -1;

constexpr int kFatalSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                 SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM};
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
constexpr int kFatalCount = static_cast<int>(std::size(kFatalSignals));
constexpr int kJobCount = static_cast<int>(std::size(kJobSignals));
constexpr int kCrashCount = static_cast<int>(std::size(kCrashSignals));

struct Saved {
  bool installed = false;
  bool termination = false;
  struct sigaction winch {};
  struct sigaction fatal[kFatalCount] {};
  struct sigaction job[kJobCount] {};
  struct sigaction crash[kCrashCount] {};
  struct sigaction interrupt {};
  struct sigaction quit {};
  struct sigaction stop {};
  bool interactiveIgnored = false;
};
Saved gSaved;

// What a crash writes; filled while no crash handler can run it, read only by that handler.
struct CrashRestore {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  char bytes[256]{};
  std::size_t length = 0;
  termios modes{};
  bool haveModes = false;
};
CrashRestore gCrash;

void wake() {
  if (gWakeWrite >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
  }
}

extern "C" void onSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGWINCH) {
    gResize = 1;
  } else if (signal == SIGTSTP) {
    gStop = 1;
  } else if (signal == SIGCONT) {
    gContinued = 1;
  } else {
    gTermination = signal;
  }
  wake();
  errno = savedErrno;
}

// Best effort, with write and tcsetattr only; then the signal's previous action (the
// default, or a sanitizer's report) takes over.
extern "C" void onCrash(int signal, siginfo_t* info, void*) {
  if (gCrash.armed != 0) {
    gCrash.armed = 0;
    [[maybe_unused]] const ssize_t written = write(gCrash.fd, gCrash.bytes, gCrash.length);
    if (gCrash.haveModes) tcsetattr(gCrash.fd, TCSANOW, &gCrash.modes);
  }
  for (int i = 0; i < kCrashCount; ++i) {
    if (kCrashSignals[i] == signal) sigaction(signal, &gSaved.crash[i], nullptr);
  }
  // A fault comes back by itself when the instruction runs again; a signal that was sent
  // has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void openWakePipe() {
  if (gWakeRead >= 0) return;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // a signal still interrupts poll()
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

void catchCrash(int signal, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_sigaction = onCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(signal, &action, previous);
}

void setAction(int signal, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, previous);
}

}  // namespace

void reraise(int signal) {
  setAction(signal, SIG_DFL, nullptr);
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
    for (int i = 0; i < kFatalCount; ++i) catchSignal(kFatalSignals[i], &gSaved.fatal[i]);
    for (int i = 0; i < kJobCount; ++i) catchSignal(kJobSignals[i], &gSaved.job[i]);
    for (int i = 0; i < kCrashCount; ++i) catchCrash(kCrashSignals[i], &gSaved.crash[i]);
    gSaved.termination = true;
  }
}

void uninstall() {
  if (gSaved.interactiveIgnored) resumeInteractive();
  disarmCrashRestore();
  if (gSaved.termination) {
    for (int i = 0; i < kFatalCount; ++i) sigaction(kFatalSignals[i], &gSaved.fatal[i], nullptr);
    for (int i = 0; i < kJobCount; ++i) sigaction(kJobSignals[i], &gSaved.job[i], nullptr);
    for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], &gSaved.crash[i], nullptr);
    gSaved.termination = false;
  }
  if (gSaved.installed) {
    sigaction(SIGWINCH, &gSaved.winch, nullptr);
    gSaved.installed = false;
  }
  gResize = 0;
  gStop = 0;
  gContinued = 0;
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

namespace {
bool take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}
}  // namespace

bool takeResize() {
  return take(gResize);
}

bool takeStop() {
  return take(gStop);
}

bool takeContinued() {
  return take(gContinued);
}

void stopNow() {
  struct sigaction previous {};
  setAction(SIGTSTP, SIG_DFL, &previous);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  // Stops here until SIGCONT. The kernel drops it in an orphaned process group, where
  // nobody could continue the program: then it goes straight on.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  gStop = 0;
  gContinued = 0;
}

void armCrashRestore(int fd, std::string_view bytes, const termios* modes) {
  gCrash.armed = 0;
  gCrash.fd = fd;
  gCrash.length = std::min(bytes.size(), sizeof gCrash.bytes);
  std::memcpy(gCrash.bytes, bytes.data(), gCrash.length);
  gCrash.haveModes = modes != nullptr;
  if (modes != nullptr) gCrash.modes = *modes;
  gCrash.armed = 1;
}

void disarmCrashRestore() {
  gCrash.armed = 0;
}

void ignoreInteractive() {
  if (gSaved.interactiveIgnored) return;
  setAction(SIGINT, SIG_IGN, &gSaved.interrupt);
  setAction(SIGQUIT, SIG_IGN, &gSaved.quit);
  setAction(SIGTSTP, SIG_IGN, &gSaved.stop);
  gSaved.interactiveIgnored = true;
}

void resumeInteractive() {
  if (!gSaved.interactiveIgnored) return;
  sigaction(SIGINT, &gSaved.interrupt, nullptr);
  sigaction(SIGQUIT, &gSaved.quit, nullptr);
  sigaction(SIGTSTP, &gSaved.stop, nullptr);
  gSaved.interactiveIgnored = false;
}

void resetInChild() {
  for (int signal :
       {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN, SIGXFSZ}) {
    setAction(signal, SIG_DFL, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace terminal_signals
}  // namespace console
