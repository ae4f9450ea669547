// --show FILE: an .ANS or .ASC file on a UTF-8 terminal. Its bytes go through the ANSI
// interpreter at the file's width (its SAUCE record's, else 80) and come out as UTF-8 rows,
// with colour sequences or plain; the end-of-file byte and what follows it are left out.
#pragma once

#include <string>

#include "cli/output_sink.h"

namespace cli {

// Throws std::runtime_error for a file that cannot be read (not there, not a regular file, a
// failed read), InputFailed never; OutputFailed as the sink does.
void showFile(const std::string& path, bool colours, OutputSink& out);

}  // namespace cli
