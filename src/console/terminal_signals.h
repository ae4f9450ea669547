// Signals while the terminal is ours: handlers only record what came (or, for a crash,
// write a precomputed restore), so that the key wait can end the program by unwinding
// (Interrupted) and the terminal is always restored.
#pragma once

#include <termios.h>

#include <string_view>

namespace console {

// Re-raises a signal with its default action, for main after the terminal is restored.
void reraise(int signal);

namespace terminal_signals {

// Records SIGWINCH and, when catchTermination, the fatal signals (TERM, HUP, INT, QUIT,
// USR1, USR2, PIPE, ALRM), SIGTSTP and SIGCONT, and restores the terminal on a crash (SEGV,
// BUS, FPE, ABRT). Repeated calls are harmless.
void install(bool catchTermination);
// Puts the previous handlers back.
void uninstall();

// Readable after any recorded signal, so that a blocked poll() wakes even when the signal
// came just before it.
int wakeFd();
void drainWake();

// The signal that asked the program to end, or 0.
int termination();
// As termination(), and SIGHUP once the terminal on ttyFd has hung up; never waits.
int endingSignal(int ttyFd);
// True once per window size change.
bool takeResize();
// True once per SIGTSTP: the program is to give the terminal back and stop (stopNow).
bool takeStop();
// True once per SIGCONT that did not end a stopNow.
bool takeContinued();
// Stops the program as SIGTSTP does by default; returns once it is continued.
void stopNow();

// While armed, a crash writes bytes to fd and sets its modes (when given) before the
// program dies: both are safe in a signal handler. The bytes are copied.
void armCrashRestore(int fd, std::string_view bytes, const termios* modes);
void disarmCrashRestore();

// While the shell runs, Ctrl-C, Ctrl-\ and Ctrl-Z belong to it.
void ignoreInteractive();
void resumeInteractive();
// In a forked child before exec: every signal we touched back to its default action.
void resetInChild();

}  // namespace terminal_signals
}  // namespace console
