#include "console/console.h"

namespace console {

Console::Console(Backend& backend) : backend_(backend) {
  const int bottom = backend_.displayFacts().cursorBottomLine;
  screen_.cursor.startLine = bottom - 1;
  screen_.cursor.stopLine = bottom;
}

std::optional<Key> Console::readKey() {
  std::optional<Key> key = backend_.pollKey();
  while (key && key->pasted) key = backend_.pollKey();
  return key;
}

Key Console::nextKey() {
  Key key = backend_.waitForKey(screen_);
  while (key.pasted) key = backend_.waitForKey(screen_);
  return key;
}

Key Console::nextKeyOrPasted() {
  return backend_.waitForKey(screen_);
}

KeyPress Console::waitKey() {
  const Key key = nextKey();
  return KeyPress{keyNumber(key), upperCased(keyText(key))};
}

void Console::flushKeys() {
  while (backend_.pollKey()) {
  }
}

void Console::beep() {
  backend_.beep(screen_);
}

void Console::restored() {
  backend_.show(screen_);
}

std::optional<std::string> Console::runCommandShell() {
  return backend_.runShell(screen_);
}

void Console::leave() {
  backend_.leave(screen_);
}

}  // namespace console
