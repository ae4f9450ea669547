// The three switches of the program, "/NC", "/CHK" and "/EXT": one table for both modes, and
// the one reading of NO_COLOR.
#pragma once

#include <array>
#include <cstdlib>
#include <string_view>

namespace state {

struct Switches {
  bool noColor = false;        // "/NC", or NO_COLOR set and not empty
  bool checkDatafile = false;  // "/CHK"
  bool extraGlyphs = false;    // "/EXT": digits and punctuation in the text
};

struct SwitchName {
  std::string_view name;  // in capitals
  bool Switches::*flag;
};

inline constexpr std::array<SwitchName, 3> kSwitchNames{{
    {"/NC", &Switches::noColor},
    {"/CHK", &Switches::checkDatafile},
    {"/EXT", &Switches::extraGlyphs},
}};

// NO_COLOR asks for no colour when it is set and not empty.
inline bool noColorAsked(const char* noColorVariable) {
  return noColorVariable != nullptr && noColorVariable[0] != '\0';
}
inline const char* noColorVariable() {
  return std::getenv("NO_COLOR");
}
inline bool noColorAsked() {
  return noColorAsked(noColorVariable());
}

}  // namespace state
