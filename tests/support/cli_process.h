// The real program run as a command, as a shell would: arguments, bytes on standard input,
// standard output and error captured, the terminal never in reach (no TERM, no tty).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct CliResult {
  std::string out;
  std::string err;
  int status = -1;         // the exit status, or 128 + N after signal N (9: it hung, killed)
  long peakKilobytes = 0;  // with CliInput::measurePeak: the program's peak resident memory
};

struct CliInput {
  std::string bytes;          // written to standard input, which is then closed
  bool closedOutput = false;  // standard output a pipe whose reader has already gone
  std::string outputPath;     // standard output opened on this file instead of a pipe
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;  // nullopt unsets
  std::string folder;       // current folder; empty: the test's own
  long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, with SIGXFSZ at its default; -1: none
  // Standard input stays open after the bytes until the output has gone quiet, and the
  // program's peak memory is read while it waits for more (the peak of the fork before the
  // program started is not counted).
  bool measurePeak = false;
  std::vector<int> closedDescriptors;  // of 0, 1 and 2: closed before the program starts
  // Standard input opened on this file instead of the bytes (/dev/zero: input without end).
  std::string inputPath;
  // When above 0: the program's peak memory is read after this long, and the program killed.
  int runForMilliseconds = 0;
};

CliResult runCli(const std::string& program, const std::vector<std::string>& arguments,
                 const CliInput& input = {});

// The lines of a program's output, without their LFs.
std::vector<std::string> linesOf(const std::string& text);

// Writes the lines one at a time, each with its LF, and waits after each for output to come
// (up to a few seconds) before the next: what was there after each line, in turn. Standard
// input is closed after the last line.
std::vector<std::string> outputAfterEachLine(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& lines);

}  // namespace testsupport
