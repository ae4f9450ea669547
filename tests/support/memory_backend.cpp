/*
 * Plays a scripted key queue to the console code and keeps counts and the last screen for tests to
 * inspect.
 */
#include "support/memory_backend.h"

#include "console/console_failure.h"

namespace testsupport {

void MemoryBackend::pushText(std::string_view text) {
  for (char c : text) keys_.push_back(console::Key::character(static_cast<std::uint8_t>(c)));
}

void MemoryBackend::show(const console::ScreenModel& screen) {
  ++frames;
  lastShown = screen;
}

std::optional<console::Key> MemoryBackend::pollKey() {
  // A pause stays at the front, so repeated polls keep finding no key until waitForKey drops it.
  if (keys_.empty() || !keys_.front()) return std::nullopt;
  const console::Key key = *keys_.front();
  keys_.pop_front();
  return key;
}

console::Key MemoryBackend::waitForKey(const console::ScreenModel& screen) {
  show(screen);
  // Recorded before the throw below, so the wait that runs dry is kept too.
  if (recordWaits) waits.push_back(screen);
  while (!keys_.empty() && !keys_.front()) keys_.pop_front();
  if (keys_.empty()) throw ScriptExhausted();
  return *pollKey();
}

void MemoryBackend::beep(const console::ScreenModel& screen) {
  show(screen);
  ++beeps;
}

std::optional<std::string> MemoryBackend::runShell(const console::ScreenModel& screen) {
  show(screen);
  ++shells;
  return shellFailure;
}

void MemoryBackend::throwIfInterrupted() {
  // Counting comes first: with interruptAt_ 3, the third check throws and the fourth passes.
  if (++interruptChecks == interruptAt_) throw console::Interrupted(interruptSignal_);
}

void MemoryBackend::leave(const console::ScreenModel& screen) {
  show(screen);
  left = true;
}

}  // namespace testsupport
