// FIGlet run on a font the set was exported to, and Kaligron's rows as FIGlet prints them at
// full width, for the tests of the export.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_process.h"

namespace figlet_testing {

// FIGlet from PATH; empty when it is not installed. CI installs it, and the tests that need it
// fail without it rather than pass unseen.
inline std::string figletProgram() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/figlet";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

inline constexpr const char* kFigletMissing =
    "figlet is not installed (apt-get install figlet): the export is tried on it";

inline std::size_t columns(const std::string& utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// Kaligron's rows as FIGlet prints them: every text line `height` rows, each row filled with
// blanks to the width FIGlet gives the rows of that line. Equal to FIGlet's rows when the two
// agree cell by cell, every row as long as the others of its line.
inline std::vector<std::string> atFullWidth(const std::vector<std::string>& kaligronRows,
                                            const std::vector<std::string>& figletRows,
                                            std::size_t height) {
  std::vector<std::string> rows = kaligronRows;
  const std::size_t lines = (std::max(rows.size(), figletRows.size()) + height - 1) / height;
  rows.resize(lines * height);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t first = i - i % height;
    const std::size_t width = first < figletRows.size() ? columns(figletRows[first]) : 0;
    if (columns(rows[i]) < width) rows[i].append(width - columns(rows[i]), ' ');
  }
  return rows;
}

// The font's height, from its header line.
inline std::size_t heightOf(const std::string& font) {
  std::istringstream header(font.substr(0, font.find('\n')));
  std::string signature;
  std::size_t height = 0;
  header >> signature >> height;
  return height;
}

}  // namespace figlet_testing
