// Signals while the terminal is ours: handlers only record what came, so that the key
// wait can end the program by unwinding (Interrupted) and the terminal is always restored.
#pragma once

namespace console {

// Re-raises a signal with its default action, for main after the terminal is restored.
void reraise(int signal);

namespace terminal_signals {

// Records SIGWINCH and, when catchTermination, SIGINT, SIGTERM and SIGHUP. Call before
// newterm so that curses keeps its hands off SIGWINCH. Repeated calls are harmless.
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

// While the shell runs, Ctrl-C and Ctrl-\ belong to it.
void ignoreInteractive();
void resumeInteractive();
// In a forked child before exec: every signal we touched back to its default action.
void resetInChild();

}  // namespace terminal_signals
}  // namespace console
