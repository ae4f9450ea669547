// The one colour sequence that opens an .ANS block.
#pragma once

#include <string>

namespace output {

// The SGR sequence for a foreground 0-31 (16-31 blinking) on a background 0-7.
std::string ansiPrefixFor(int foreground, int background);

}  // namespace output
