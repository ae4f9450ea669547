// A backend with no terminal: keys come from a script, frames go nowhere.
// A test whose script runs dry gets ScriptExhausted instead of a hang.
#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace console {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran dry") {}
};

class MemoryBackend : public Backend {
 public:
  explicit MemoryBackend(DisplayFacts facts = {}) : facts_(facts) {}

  void pushKey(Key key) { keys_.push_back(key); }
  // Each byte becomes an ordinary key.
  void pushText(std::string_view text);
  void pushExtended(std::uint8_t scan) { keys_.push_back(Key::extended(scan)); }
  // The keys pushed after a pause are typed only once the program waits for a key, so
  // flushKeys and readKey do not see them before that.
  void pushPause() { keys_.push_back(std::nullopt); }
  std::size_t keysLeft() const {
    return static_cast<std::size_t>(
        std::count_if(keys_.begin(), keys_.end(), [](const auto& k) { return k.has_value(); }));
  }

  DisplayFacts displayFacts() const override { return facts_; }
  void show(const ScreenModel& screen) override;
  std::optional<Key> pollKey() override;
  Key waitForKey(const ScreenModel& screen) override;
  void beep(const ScreenModel& screen) override;
  std::optional<std::string> runShell(const ScreenModel& screen) override;
  void leave(const ScreenModel& screen) override;

  int beeps = 0;
  int shells = 0;
  std::optional<std::string> shellFailure;  // what runShell answers
  int frames = 0;
  bool left = false;
  ScreenModel lastShown{};
  // The screens shown when each key wait began, for tests of intermediate screens.
  std::vector<ScreenModel> waits;
  bool recordWaits = false;

 private:
  DisplayFacts facts_;
  std::deque<std::optional<Key>> keys_;  // nullopt marks a pause
};

}  // namespace console
