// The command line: "/NC", "/CHK" and "/EXT" found anywhere in the arguments, in either case.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Options {
  bool noColor = false;        // "/NC", or NO_COLOR set and not empty
  bool checkDatafile = false;  // "/CHK"
  bool extraGlyphs = false;    // "/EXT": digits and punctuation in the text
};

// The arguments joined with blanks, leading blanks dropped, a-z turned to A-Z.
std::string commandLineText(const std::vector<std::string>& arguments);
Options parseOptions(const std::string& commandLine, const char* noColorVariable);

std::string usageText();

}  // namespace app
