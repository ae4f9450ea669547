#include "console/keys.h"

namespace console {

std::string keyText(Key key) {
  if (key.isExtended()) return std::string{'\0', static_cast<char>(key.scan)};
  return std::string(1, static_cast<char>(key.code));
}

std::string upperCased(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

int keyNumber(Key key) {
  return key.isExtended() ? key.scan : key.code;
}

int keyCode(Key key) {
  return key.isExtended() ? -static_cast<int>(key.scan) : key.code;
}

}  // namespace console
