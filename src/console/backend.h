// The one narrow door to a terminal. Nothing outside console/ knows which backend runs.
#pragma once

#include <optional>
#include <string>

#include "console/keys.h"
#include "console/screen_model.h"

namespace console {

struct DisplayFacts {
  bool monochromeAdapter = false;
  int cursorBottomLine = 7;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual DisplayFacts displayFacts() const = 0;
  // Shows the cells and the cursor; sends only what changed since the last frame.
  virtual void show(const ScreenModel& screen) = 0;
  // The next keystroke if one is waiting; never waits.
  virtual std::optional<Key> pollKey() = 0;
  // Shows the frame, then blocks until a keystroke arrives.
  virtual Key waitForKey(const ScreenModel& screen) = 0;
  virtual void beep(const ScreenModel& screen) = 0;
  // Hands the terminal to the user's shell and takes it back when the shell ends. A shell
  // that cannot start leaves the program as it was; the message says why
  // ("Cannot start the shell /bin/zsh: No such file or directory").
  virtual std::optional<std::string> runShell(const ScreenModel& screen) = 0;
  // The program ends: the terminal is given back with this last screen left on it.
  virtual void leave(const ScreenModel& screen) = 0;
};

}  // namespace console
