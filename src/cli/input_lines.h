// Standard input of the command-line mode, line by line, in pieces of bounded size, however
// long a line runs.
#pragma once

#include <functional>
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

// Where the text's next line ends (at a CR, an LF or a CR LF), and where the one after starts;
// npos for both when the text holds no line end.
struct LineEnd {
  std::size_t end;
  std::size_t next;
};
LineEnd findLineEnd(std::string_view text);

}  // namespace cli
