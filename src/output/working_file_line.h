// The working file, and the line on the main-menu screen that names it.
#pragma once

#include <string>

#include "console/canvas.h"
#include "console/palette.h"

namespace output {

// The file last written or viewed.
struct WorkingFile {
  std::string name;                // workingFile: upper case, as typed
  std::string path;                // where it is on disk: the viewer may find another spelling
  std::string lastWriteExtension;  // ".ANS" or empty after the last completed write
};

void showWorkingFileLine(console::Canvas& console, const console::Palette& palette,
                         const std::string& name);

}  // namespace output
