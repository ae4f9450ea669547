// Standard input of the command-line mode, line by line, in pieces of bounded size, however
// long a line runs.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace cli {

// A read that failed, with its errno.
struct InputFailed {
  int error;
};

// The most a piece of a line holds, in bytes: one read's worth and a character cut by it.
inline constexpr std::size_t kInputChunk = 65536;

// Calls piece(text, endsLine) for each line of the file in turn, in one piece or, when it runs
// past a read, in several, the last with endsLine. A CR, an LF or a CR LF ends a line and is
// not part of it; the last line may lack its end. A piece never ends inside a UTF-8 character.
// Before each read that may wait, calls beforeWait(), so that what the lines so far made is
// out before the next line is awaited. Throws InputFailed.
void readLinePieces(int fd, const std::function<void(std::string_view, bool)>& piece,
                    const std::function<void()>& beforeWait);

// Where a line ends (at a CR, an LF or a CR LF) and where the one after it starts.
struct LineEnd {
  std::size_t end;
  std::size_t next;
};

// The line ends of a text in turn, counted from its start. Each byte is looked at a bounded
// number of times, so a text of many short lines takes time in step with its length.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text) : text_(text), lf_(text.find('\n')) {}
  // Nothing once no line end is left.
  std::optional<LineEnd> next();

 private:
  std::string_view text_;
  std::size_t from_ = 0;
  std::size_t lf_;  // the first LF at or after from_, or npos
};

}  // namespace cli
