// The console: the canvas of the program's screen shown through a Backend, and the keys read
// from it.
#pragma once

#include <optional>
#include <string>

#include "console/backend.h"
#include "console/canvas.h"
#include "console/keys.h"

namespace console {

class Console : public Canvas {
 public:
  explicit Console(Backend& backend);

  DisplayFacts displayFacts() const { return backend_.displayFacts(); }

  // readKey polls once; nextKey blocks until a keystroke arrives (the wait shows the frame).
  // Pasted text is no keystroke: both pass over it.
  std::optional<Key> readKey();
  Key nextKey();
  // As nextKey, with the characters of pasted text too: for the field being edited.
  Key nextKeyOrPasted();
  KeyPress waitKey();
  void flushKeys();
  void beep();
  // Raises Interrupted when the program must end; long reads call it as they go.
  void throwIfInterrupted() { backend_.throwIfInterrupted(); }

  // The reason when the shell could not start.
  std::optional<std::string> runCommandShell();
  // The program ends with the current screen left on the terminal.
  void leave();

 private:
  void bell() override { beep(); }
  void restored() override;

  Backend& backend_;
};

}  // namespace console
