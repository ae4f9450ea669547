// Keystrokes as the PC keyboard gives them: an ordinary key (one character code 1-255)
// or an extended key (code 0 followed by its scan code).
#pragma once

#include <cstdint>
#include <string>

namespace console {

struct Key {
  std::uint8_t code = 0;  // 0 for an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key
  // A character of pasted text (bracketed paste): text for the field being edited, never a
  // command; everything else drops it.
  bool pasted = false;

  static constexpr Key character(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extended(std::uint8_t s) { return Key{0, s}; }
  static constexpr Key pastedCharacter(std::uint8_t c) { return Key{c, 0, true}; }
  constexpr bool isExtended() const { return code == 0; }
  bool operator==(const Key&) const = default;
};

// The key text: one byte, or two (code 0, scan code).
std::string keyText(Key key);

// Every byte a-z turned to A-Z, the scan byte of an extended key included.
std::string upperCased(std::string text);

// Character code, or scan code: ordinary and extended keys share this number space.
int keyNumber(Key key);

// Character code, or minus the scan code.
int keyCode(Key key);

// The keyCode of an extended key: what EditField reports and its end keys list.
constexpr int extendedKeyCode(std::uint8_t scan) {
  return -scan;
}

// What waitKey yields: the number taken before upper-casing, and the upper-cased text.
struct KeyPress {
  int number = 0;
  std::string text;
};

// Scan codes used by the program.
namespace scan {
inline constexpr std::uint8_t shiftTab = 15;
inline constexpr std::uint8_t altQ = 16, altW = 17, altE = 18, altR = 19, altT = 20, altY = 21,
                              altU = 22, altI = 23, altO = 24, altP = 25, altA = 30, altS = 31,
                              altD = 32, altF = 33, altG = 34, altH = 35, altJ = 36, altK = 37,
                              altL = 38, altZ = 44, altX = 45, altC = 46, altV = 47, altB = 48,
                              altN = 49, altM = 50;
inline constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65,
                              f8 = 66, f9 = 67, f10 = 68, f11 = 133, f12 = 134;
inline constexpr std::uint8_t home = 71, up = 72, pgUp = 73, left = 75, right = 77, end = 79,
                              down = 80, pgDn = 81, ins = 82, del = 83;
inline constexpr std::uint8_t alt1 = 120;  // Alt-1 ... Alt-9 are 120 ... 128, Alt-0 is 129
// Alt and a digit 1-9.
constexpr std::uint8_t altDigit(int digit) {
  return static_cast<std::uint8_t>(alt1 + digit - 1);
}
}  // namespace scan

// Ordinary key codes the program acts on.
namespace ascii {
inline constexpr std::uint8_t ctrlC = 3, backspace = 8, tab = 9, enter = 13, esc = 27;
}

}  // namespace console
