// The real terminal: the cell model shown through the frame writer, keys read raw from the
// tty, ncurses' terminfo for the modes and capabilities. Its parts: the session (start-up, locale,
// restore), the input pump (keys and the repeat probe's answer) and the shell hand-over.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/console_failure.h"
#include "console/terminal/terminal_session.h"
#include "console/terminal_signals.h"

namespace console {

class TerminalBackend : public Backend {
 public:
  explicit TerminalBackend(const TerminalEndpoints& endpoints);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  DisplayFacts displayFacts() const override;
  void show(const ScreenModel& screen) override;
  std::optional<Key> pollKey() override;
  Key waitForKey(const ScreenModel& screen) override;
  void beep(const ScreenModel& screen) override;
  std::optional<std::string> runShell(const ScreenModel& screen) override;
  void leave(const ScreenModel& screen) override;
  void throwIfInterrupted() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The terminal on standard input and output, as $TERM describes it.
std::unique_ptr<Backend> openTerminal();

}  // namespace console
