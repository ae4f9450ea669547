// Standard input of the command-line mode, line by line, with memory held to the longest line.
#pragma once

#include <functional>
#include <string_view>

namespace cli {

// A read that failed, with its errno.
struct InputFailed {
  int error;
};

// Calls line(text) for each line of the file, its LF (and a CR before it) removed; the last
// line may lack its LF. Before each read that may wait, calls beforeWait(), so that what the
// lines so far made is out before the next line is awaited. Throws InputFailed.
void readLines(int fd, const std::function<void(std::string_view)>& line,
               const std::function<void()>& beforeWait);

}  // namespace cli
