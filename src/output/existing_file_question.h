// The question for a file that is already there: append to it, overwrite it, or a new name.
#pragma once

#include <string>

#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"

namespace output {

enum class ExistingFileAnswer { append, overwrite, newFile, cancel };

// Asks about the file shown as `name`: A appends, O overwrites, N or any other letter asks for
// a new name; Esc, or an empty answer, cancels the write.
ExistingFileAnswer askExistingFile(console::Console& console, const console::Palette& palette,
                                   console::EditModes& modes, const std::string& name);

}  // namespace output
