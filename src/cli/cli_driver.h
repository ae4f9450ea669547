// The command-line mode: big letters on standard output, the terminal never touched.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Said after the full-screen program found no terminal it can use.
inline constexpr const char* kStandardOutputHint =
    "kaligron: to draw on standard output instead: kaligron -f 1 TEXT, or kaligron -\n"
    "          to draw each line of standard input (more in kaligron --help)\n";

// Runs the whole mode; the exit status: 0; 1 for a missing or corrupt datafile, or a failed
// read or write; 2 for a bad command line. Each failure is one line on standard error, except
// a reader that went away, which ends the output quietly.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace cli
