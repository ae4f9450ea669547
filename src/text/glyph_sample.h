// The boxed sample letter of the text entry screen.
#pragma once

#include "console/canvas.h"
#include "console/palette.h"
#include "state/character_set.h"

namespace text {

// Glyph g of the set in a box near the top-left corner, "Set n" under it.
void drawGlyphSample(console::Canvas& console, const console::Palette& palette,
                     const state::CharacterSet& set, int glyph);

}  // namespace text
