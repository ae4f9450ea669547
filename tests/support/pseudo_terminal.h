// A pseudo-terminal for running the real backend in-process: the test plays the terminal
// on the master side (typing bytes, reading what was sent) and the backend owns the slave.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace testsupport {

class PseudoTerminal {
 public:
  // Throws std::system_error when the system has no pseudo-terminals to give.
  PseudoTerminal(int rows, int columns);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int slaveFd() const { return slave_; }

  // Everything sent to the terminal since the last call (never waits).
  std::string takeOutput();
  // Waits up to timeout for the output so far to contain text; returns all of it.
  std::string takeOutputUntil(std::string_view text,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // As if typed at the keyboard.
  void type(std::string_view bytes);
  // Sets the window size. No SIGWINCH follows: it is not this process's terminal.
  void resize(int rows, int columns);
  // The terminal goes away, as when its window is closed. No SIGHUP follows either.
  void hangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace testsupport
