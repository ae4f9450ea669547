// The colour picker's F5: the text drawn through the ANSI console in the chosen colours.
#pragma once

#include <string_view>

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace output {

// The text in big letters through the ANSI console after the prefix, one key, screen restored.
void previewAnsi(console::Console& console, const charset::GlyphLookup& glyphs,
                 const state::TextLayout& text, std::string_view ansiPrefix);

}  // namespace output
