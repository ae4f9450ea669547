// Writing the rendered text to an .ANS or .ASC file, read back from the screen.
#pragma once

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "output/color_picker.h"
#include "output/working_file_line.h"
#include "state/character_set.h"
#include "state/menu_screen.h"
#include "state/text_layout.h"

namespace output {

// The format, on a colour display the colours for .ANS, the file (the working file offered to
// the format it was last written in), then the picture drawn, read back and appended or
// written. The text is cut to the set as it is drawn; a completed write sets the working file's
// lastWriteExtension, a newly named file becomes the working file. keep when the main-menu
// screen is still there.
state::KeepMenuScreen writeTextToFile(console::Console& console, const console::Palette& palette,
                                      console::EditModes& modes, bool colorDisplay,
                                      const charset::GlyphLookup& glyphs,
                                      const state::TextLayout& text, OutputColors& colors,
                                      WorkingFile& workingFile);

}  // namespace output
