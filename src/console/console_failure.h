// The one failure a console operation raises: a position outside the 80x25 screen.
#pragma once

#include <stdexcept>
#include <string>

namespace console {

class ConsoleFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised out of a key wait when a signal asks the program to end; never trapped.
class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal)
      : std::runtime_error("interrupted by signal " + std::to_string(signal)),
        signalNumber(signal) {}
  int signalNumber;
};

// Raised out of a key wait when the user leaves from the notice of a terminal too small
// (Ctrl-C): the program ends as after Quit.
class QuitRequested : public std::runtime_error {
 public:
  QuitRequested() : std::runtime_error("quit from the size notice") {}
};

}  // namespace console
