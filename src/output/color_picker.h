// The colour picker for ANSI output.
#pragma once

#include <string>

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "console/palette.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace output {

// outputForeground (0-31, 16 and more blinking) and outputBackground (0-7), kept for the run.
struct OutputColors {
  int foreground = 7;
  int background = 0;
};

// Rows 17-22: foreground and background by the arrows, F5 previews the text in them, Enter or
// F10 keeps them and gives their colour sequence, Esc gives none. The rows are blanked on the
// way out.
std::string chooseOutputColors(console::Console& console, const console::Palette& palette,
                               OutputColors& colors, const charset::GlyphLookup& glyphs,
                               const state::TextLayout& text);

}  // namespace output
