#include "console/terminal/input_pump.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "console/console_failure.h"
#include "console/frame_writer.h"
#include "console/terminal_signals.h"

namespace console {
namespace {

// How long the rest of an escape sequence may take before a lone Esc counts as Esc.
constexpr auto kEscDelay = std::chrono::milliseconds(25);

// A terminal that has not answered the repeat probe by then never will; after that a cursor
// report is a key (Shift-F3 in xterm looks like one).
constexpr auto kProbeWait = std::chrono::seconds(2);

// A terminal sends a paste at once; a paste whose end has not come after this pause never
// will, and the keys after it are keys again.
constexpr auto kPasteIdle = std::chrono::seconds(1);

}  // namespace

InputPump::InputPump(int fd, std::string backspace) : fd_(fd), backspace_(std::move(backspace)) {
  restart();
}

void InputPump::restart() {
  decoder_ = KeyDecoder{};
  if (!backspace_.empty()) decoder_.setBackspace(backspace_);
}

void InputPump::discardWaiting() {
  ::tcflush(fd_, TCIFLUSH);
  keys_.clear();
  heldBack_.clear();
  restart();
}

void InputPump::awaitProbeAnswer() {
  probeDue_ = Clock::now() + kProbeWait;
}

std::optional<bool> InputPump::takeProbeAnswer() {
  return std::exchange(probeAnswer_, std::nullopt);
}

int InputPump::timeoutMs() const {
  if (!decoder_.pending() && heldBack_.empty() && !decoder_.pasting()) return -1;
  const auto delay = decoder_.pasting() ? kPasteIdle : kEscDelay;
  const auto left = delay - (Clock::now() - lastByte_);
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

void InputPump::pump(int timeoutMs) {
  pollfd fds[2] = {{fd_, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;  // a signal: the caller checks the flags
    throw std::system_error(errno, std::generic_category(), "poll on the terminal");
  }
  if (ready > 0) {
    if (count == 2 && fds[1].revents != 0) terminal_signals::drainWake();
    const short events = fds[0].revents;
    if ((events & POLLIN) != 0) {
      char buffer[256];
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got == 0) throw Interrupted(SIGHUP);  // end of input: the terminal hung up
      if (got < 0 && errno != EINTR && errno != EAGAIN) throw Interrupted(SIGHUP);
      if (got > 0) {
        lastByte_ = Clock::now();
        std::string bytes = std::move(heldBack_);
        heldBack_.clear();
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (probeDue_ && lastByte_ > *probeDue_) probeDue_.reset();
        if (probeDue_) {
          if (const auto repeats = takeRepeatAnswer(bytes)) {
            probeAnswer_ = *repeats;
            probeDue_.reset();
          } else if (const std::size_t held = unfinishedReport(bytes); held > 0) {
            heldBack_ = bytes.substr(bytes.size() - held);
            bytes.resize(bytes.size() - held);
          }
        }
        for (const Key key : decoder_.feed(bytes)) keys_.push_back(key);
      }
    } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      throw Interrupted(SIGHUP);
    }
  }
  expireIfDue();
}

void InputPump::expireIfDue() {
  if (decoder_.pasting()) {
    if (Clock::now() - lastByte_ < kPasteIdle) return;
    for (const Key key : decoder_.endPaste()) keys_.push_back(key);
  }
  if (Clock::now() - lastByte_ < kEscDelay) return;
  if (!heldBack_.empty()) {  // no answer after all: keys, such as a lone Esc
    for (const Key key : decoder_.feed(heldBack_)) keys_.push_back(key);
    heldBack_.clear();
  }
  if (!decoder_.pending()) return;
  for (const Key key : decoder_.expire()) keys_.push_back(key);
}

std::optional<Key> InputPump::next() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool InputPump::dropAll() {
  bool ctrlC = false;
  for (const Key key : keys_) ctrlC = ctrlC || key == Key::character(ascii::ctrlC);
  keys_.clear();
  return ctrlC;
}

}  // namespace console
