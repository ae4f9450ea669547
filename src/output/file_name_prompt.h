// The writer's file-name prompt on row 18 and the rule for the characters of a name.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "output/block_layout.h"

namespace output {

// True when a character of the (upper-case) name lies outside the 50 allowed in file names.
bool fileNameInvalid(const std::string& name);

// A name of allowed characters with at most one "." after its first character: a file of
// the current folder. Names the viewer took in (paths, wildcards) fail.
bool plainFileName(const std::string& name);

// Asks until the name is usable; the name has its extension. Empty when the user cancelled.
std::optional<std::string> askFileName(console::Console& console, const console::Palette& palette,
                                       console::EditModes& modes, OutputFormat format);

}  // namespace output
