#include "output/ansi_prefix.h"

#include "console/colors.h"

namespace output {

std::string ansiPrefixFor(int foreground, int background) {
  foreground &= 31;
  background &= 7;
  const char* intensity = foreground >= 16 ? "1;5;" : foreground >= 8 ? "1;" : "";
  std::string prefix = "\x1b[";
  prefix += intensity;
  prefix += std::to_string(30 + console::swapRedAndBlue(foreground));
  prefix += ';';
  prefix += std::to_string(40 + console::swapRedAndBlue(background));
  prefix += 'm';
  return prefix;
}

}  // namespace output
