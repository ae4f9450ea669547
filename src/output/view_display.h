// The two ways the viewer shows a file on the whole screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/palette.h"

namespace output {

// 23 lines a page under a status line with the name and the line count.
void showPlainFile(console::Console& console, const console::Palette& palette,
                   const std::string& name, const std::filesystem::path& path,
                   std::int32_t lineCount);

// Through the ANSI console, so the colour sequences in it take effect; no paging.
void showAnsiFile(console::Console& console, const std::string& name,
                  const std::filesystem::path& path);

}  // namespace output
