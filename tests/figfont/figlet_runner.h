// Runs the installed figlet as the reference: its arguments, the text on its standard input,
// its standard output back.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace figfont_test {

inline constexpr const char* kFigletFonts = "/usr/share/figlet";

struct FigletRun {
  bool ran = false;      // false: figlet is not installed
  bool crashed = false;  // it died of a signal (FIGlet has faults of its own)
  std::string output;
};

FigletRun runFiglet(const std::vector<std::string>& arguments, const std::string& input);

// The fonts figlet and toilet-fonts installed (.flf and .tlf), by file name.
std::vector<std::string> installedFonts();

std::string latin1ToUtf8(const std::string& bytes);

}  // namespace figfont_test
