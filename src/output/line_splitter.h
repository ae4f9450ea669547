// Splitting file bytes into text lines. A line ends at CR LF, CR or LF alone; the last
// line may lack its end. Pure functions over bytes, so they can be fed anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output {

struct LineBreak {
  std::size_t length = 0;    // bytes of text before the line end
  std::size_t consumed = 0;  // text and line end together
};

// The first line of bytes. Empty when more bytes are needed to decide: no line end yet, or
// a CR at the very end (an LF may follow). At the end of input whatever is left is a line.
std::optional<LineBreak> findLineBreak(std::string_view bytes, bool endOfInput);

// Every line of a whole text, without line ends.
std::vector<std::string> splitLines(std::string_view bytes);

}  // namespace output
