// Reporting a failed file operation of the writer and waiting for Esc.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/palette.h"
#include "output/output_file.h"

namespace output {

// On row 20 of the intact main-menu screen (a long text takes row 21 for its hint too),
// cleared again afterwards.
void showFaultOnMenu(console::Console& console, const console::Palette& palette,
                     const FileFault& fault);
void showFaultOnMenu(console::Console& console, const console::Palette& palette,
                     std::string_view message);
// On row 25 of the rendered picture, where the write's status line stands.
void showFaultOnPicture(console::Console& console, const FileFault& fault);

// waitKey until Esc; every other key is ignored.
void waitForEsc(console::Console& console);

}  // namespace output
