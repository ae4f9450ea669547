#include "console/memory_backend.h"

namespace console {

void MemoryBackend::pushText(std::string_view text) {
  for (char c : text) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

void MemoryBackend::show(const ScreenModel& screen) {
  ++frames;
  lastShown = screen;
}

std::optional<Key> MemoryBackend::pollKey() {
  if (keys_.empty() || !keys_.front()) return std::nullopt;
  const Key key = *keys_.front();
  keys_.pop_front();
  return key;
}

Key MemoryBackend::waitForKey(const ScreenModel& screen) {
  show(screen);
  if (recordWaits) waits.push_back(screen);
  while (!keys_.empty() && !keys_.front()) keys_.pop_front();
  if (keys_.empty()) throw ScriptExhausted();
  return *pollKey();
}

void MemoryBackend::beep(const ScreenModel& screen) {
  show(screen);
  ++beeps;
}

std::optional<std::string> MemoryBackend::runShell(const ScreenModel& screen) {
  show(screen);
  ++shells;
  return shellFailure;
}

void MemoryBackend::leave(const ScreenModel& screen) {
  show(screen);
  left = true;
}

}  // namespace console
