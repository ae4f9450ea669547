// The question for a file that is already there: append to it, overwrite it, or a new name.
#pragma once

#include <string>

#include "console/console.h"
#include "output/output_file.h"
#include "state/program_state.h"

namespace output {

enum class WriteMode { newFile, append, overwrite };

// Asks about the file shown as name and found at path. A opens it for appending and O for
// output (emptying it), both into file, whose fault() tells when the opening failed; N or any
// other letter sets no mode. Esc, or an empty answer, sets cancelled.
void askExistingFile(console::Console& console, state::ProgramState& st, const std::string& name,
                     const std::string& path, WriteMode& writeMode, bool& cancelled,
                     OutputFile& file);

}  // namespace output
