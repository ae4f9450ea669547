#include "output/ansi_prefix.h"

#include <array>

namespace output {
namespace {

// SGR numbers red 1 and blue 4; the console numbers blue 1 and red 4.
constexpr std::array<int, 8> kConsoleToSgr = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string ansiPrefixFor(int foreground, int background) {
  foreground &= 31;
  background &= 7;
  const char* intensity = foreground >= 16 ? "1;5;" : foreground >= 9 ? "1;" : "";
  std::string prefix = "\x1b[";
  prefix += intensity;
  prefix += std::to_string(30 + kConsoleToSgr[static_cast<std::size_t>(foreground & 7)]);
  prefix += ';';
  prefix += std::to_string(40 + kConsoleToSgr[static_cast<std::size_t>(background)]);
  prefix += 'm';
  return prefix;
}

}  // namespace output
