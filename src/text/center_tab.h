// The Center/Tab screen: a line's offset set by centring or by moving a line column by column.
#pragma once

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text {

// Leading blanks leave the shown lines for good, and each is cut to the set.
void centerText(console::Console& console, const console::Palette& palette,
                console::EditModes& modes, const charset::GlyphLookup& glyphs,
                state::TextLayout& text);

}  // namespace text
