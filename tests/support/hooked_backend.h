// The in-memory backend with a hook that runs as each key wait begins, so a test can change
// the world (delete a file, fill a disk) at a chosen point of a screen's script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/memory_backend.h"

namespace testsupport {

class HookedBackend : public testsupport::MemoryBackend {
 public:
  // Called with the screen as the wait begins; returns true when it has done its work and
  // should not run again.
  std::function<bool(const console::ScreenModel&)> beforeWait;

  console::Key waitForKey(const console::ScreenModel& screen) override {
    if (beforeWait && beforeWait(screen)) beforeWait = nullptr;
    return MemoryBackend::waitForKey(screen);
  }

  // A hook that runs `action` once, at the first wait whose row `row` holds `text`.
  static std::function<bool(const console::ScreenModel&)> onceShown(int row, std::string text,
                                                                    std::function<void()> action) {
    return [row, text = std::move(text),
            action = std::move(action)](const console::ScreenModel& screen) {
      if (screen.rowBytes(row).find(text) == std::string::npos) return false;
      action();
      return true;
    };
  }
};

}  // namespace testsupport
