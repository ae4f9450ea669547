// The two ways the viewer shows a file on the whole screen.
#pragma once

#include <cstdint>
#include <filesystem>

#include "console/console.h"
#include "state/program_state.h"

namespace output {

// 23 lines a page under a status line with the name and the line count.
void showPlainFile(console::Console& console, const state::ProgramState& st,
                   const std::filesystem::path& path, std::int32_t lineCount);

// Through the ANSI console, so the colour sequences in it take effect; no paging.
void showAnsiFile(console::Console& console, const state::ProgramState& st,
                  const std::filesystem::path& path);

}  // namespace output
