// The command line: "/NC", "/CHK" and "/EXT" found anywhere in the arguments, in either case.
#pragma once

#include <string>
#include <vector>

#include "state/switches.h"

namespace app {

using Options = state::Switches;

// The arguments joined with blanks, leading blanks dropped, a-z turned to A-Z.
std::string commandLineText(const std::vector<std::string>& arguments);
Options parseOptions(const std::string& commandLine, const char* noColorVariable);

std::string usageText();

}  // namespace app
