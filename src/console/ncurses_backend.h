// The real terminal: the cell model shown with ncursesw, keys read raw from the tty.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/backend.h"
#include "console/console_failure.h"
#include "console/terminal_signals.h"

namespace console {

// No usable terminal; the terminal was left untouched.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalEndpoints {
  int inputFd = 0;
  int outputFd = 1;
  std::string termName;      // empty: $TERM
  bool catchSignals = true;  // SIGINT, SIGTERM and SIGHUP end a key wait with Interrupted
};

class NcursesBackend : public Backend {
 public:
  explicit NcursesBackend(const TerminalEndpoints& endpoints);
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  DisplayFacts displayFacts() const override;
  void show(const ScreenModel& screen) override;
  std::optional<Key> pollKey() override;
  Key waitForKey(const ScreenModel& screen) override;
  void beep(const ScreenModel& screen) override;
  void runShell(const ScreenModel& screen) override;
  void leave(const ScreenModel& screen) override;
  void throwIfInterrupted() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The terminal on standard input and output, as $TERM describes it.
std::unique_ptr<Backend> openTerminal();

}  // namespace console
