#include <array>
#include <string>

#include "output/color_picker.h"

namespace output {
namespace {

// SGR numbers red 1 and blue 4; the console numbers blue 1 and red 4.
constexpr std::array<int, 8> kConsoleToSgr = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void buildAnsiPrefix(state::ProgramState& st) {
  const int foreground = st.outputForeground & 31;
  const int background = st.outputBackground & 7;
  const char* intensity = foreground >= 16 ? "1;5;" : foreground >= 9 ? "1;" : "";
  st.ansiPrefix = "\x1b[";
  st.ansiPrefix += intensity;
  st.ansiPrefix += std::to_string(30 + kConsoleToSgr[static_cast<std::size_t>(foreground & 7)]);
  st.ansiPrefix += ';';
  st.ansiPrefix += std::to_string(40 + kConsoleToSgr[static_cast<std::size_t>(background)]);
  st.ansiPrefix += 'm';
}

}  // namespace output
