// A backend with no terminal: keys come from a script, frames go nowhere.
// A test whose script runs dry gets ScriptExhausted instead of a hang.
#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace testsupport {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran dry") {}
};

class MemoryBackend : public console::Backend {
 public:
  explicit MemoryBackend(console::DisplayFacts facts = {}) : facts_(facts) {}

  void pushKey(console::Key key) { keys_.push_back(key); }
  // Each byte becomes an ordinary key.
  void pushText(std::string_view text);
  void pushExtended(std::uint8_t scan) { keys_.push_back(console::Key::extended(scan)); }
  // The keys pushed after a pause are typed only once the program waits for a key, so
  // flushKeys and readKey do not see them before that.
  void pushPause() { keys_.push_back(std::nullopt); }
  std::size_t keysLeft() const {
    return static_cast<std::size_t>(
        std::count_if(keys_.begin(), keys_.end(), [](const auto& k) { return k.has_value(); }));
  }

  console::DisplayFacts displayFacts() const override { return facts_; }
  void show(const console::ScreenModel& screen) override;
  std::optional<console::Key> pollKey() override;
  console::Key waitForKey(const console::ScreenModel& screen) override;
  void beep(const console::ScreenModel& screen) override;
  std::optional<std::string> runShell(const console::ScreenModel& screen) override;
  void leave(const console::ScreenModel& screen) override;
  void throwIfInterrupted() override;

  // A scripted signal: the check numbered `check` (from 1) raises Interrupted(signal).
  void interruptAtCheck(int check, int signal) {
    interruptAt_ = check;
    interruptSignal_ = signal;
  }
  int interruptChecks = 0;  // how many checks were made

  int beeps = 0;
  int shells = 0;
  std::optional<std::string> shellFailure;  // what runShell answers
  int frames = 0;
  bool left = false;
  console::ScreenModel lastShown{};
  // The screens shown when each key wait began, for tests of intermediate screens.
  std::vector<console::ScreenModel> waits;
  bool recordWaits = false;

 private:
  console::DisplayFacts facts_;
  int interruptAt_ = 0;
  int interruptSignal_ = 0;
  std::deque<std::optional<console::Key>> keys_;  // nullopt marks a pause
};

}  // namespace testsupport
