// The main menu's "Preview": the whole text in big letters, then one key.
#pragma once

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text {

// The text with "Press Key " or the long-line error on row 25.
void previewText(console::Console& console, const charset::GlyphLookup& glyphs,
                 const state::TextLayout& text);

}  // namespace text
