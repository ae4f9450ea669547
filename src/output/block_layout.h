// One block of an output file, laid out from the screen rows that the writer reads back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/canvas.h"

namespace output {

enum class OutputFormat { ansi, ascii };

// ".ANS" or ".ASC".
std::string_view extensionOf(OutputFormat format);

inline constexpr int kReadBackRows = 23;  // rows 24 and 25 are never written

// The characters of screen rows 1-23, 80 CP437 bytes each.
std::vector<std::string> readScreenRows(const console::Canvas& console);

// The number of the last row holding anything but blanks; 0 when all are blank.
int lastNonBlankRow(const std::vector<std::string>& rows);

// The bytes of one block: the rows up to the last non-blank one, ANSI as 80 bytes each back
// to back, ASCII as 79 bytes each with CR LF; the colour prefix and reset lines around them
// when a prefix is given; and always the closing line holding one blank.
std::string blockBytes(OutputFormat format, std::string_view ansiPrefix,
                       const std::vector<std::string>& rows);

// How many lines the block shows, where the file before it ended a line: the prefix line, the
// rows (an ANSI row of 80 fills its line), the reset line and the closing line.
int blockLines(std::string_view ansiPrefix, const std::vector<std::string>& rows);

}  // namespace output
