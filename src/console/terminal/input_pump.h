// Keys from the tty: poll() on it and on the signal wake-up, the key decoder with its Esc
// delay, and the answer to the repeat probe taken out of the input before it becomes keys.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "console/key_decoder.h"
#include "console/keys.h"

namespace console {

class InputPump {
 public:
  InputPump(int fd, std::string backspace);

  // The repeat probe went out: a cursor report that comes soon is its answer, not a key.
  void awaitProbeAnswer();
  // Whether the terminal repeated any character, once its answer has come.
  std::optional<bool> takeProbeAnswer();

  // Reads what the tty has within timeoutMs (-1: blocks until something comes, a byte or a
  // signal). Throws Interrupted(SIGHUP) when the terminal hung up.
  void pump(int timeoutMs);
  // How long the next pump may block: -1 when idle, else until a lone Esc counts as Esc.
  int timeoutMs() const;

  std::optional<Key> next();
  // Drops every key taken so far; true when Ctrl-C was among them.
  bool dropAll();
  // The terminal was someone else's meanwhile (the shell): half a sequence is forgotten.
  void restart();
  // Before and after the shell: keys typed ahead, taken or still in the tty, are dropped,
  // so that none meant for one goes to the other.
  void discardWaiting();

 private:
  using Clock = std::chrono::steady_clock;
  void expireIfDue();

  int fd_;
  std::string backspace_;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  Clock::time_point lastByte_{};
  std::optional<Clock::time_point> probeDue_;  // until then a cursor report answers the probe
  std::optional<bool> probeAnswer_;
  std::string heldBack_;  // perhaps the start of the answer
};

}  // namespace console
