// One text line drawn alone in big letters in the Center/Tab work area (rows 4-12).
#pragma once

#include <cstdint>
#include <string_view>

#include "charset/glyph_lookup.h"
#include "console/canvas.h"
#include "state/character_set.h"

namespace text {

// The line at its offset on one band from row 4, no wrapping. A glyph is drawn only when all
// its rows fit between its column and column 80; the drawing stops at the first one that does
// not.
void renderSingleLine(console::Canvas& console, const charset::GlyphLookup& glyphs,
                      std::string_view line, int offset);

// Rows 4-12 blanked in 7 on 0.
void clearLineArea(console::Canvas& console);

// The rightmost column holding a non-blank in rows 4-12, read back from the screen; 0 if none.
int rightmostColumn(const console::Canvas& console);

// How many glyphs of the line renderSingleLine would draw at this offset.
int glyphsThatFit(const charset::GlyphLookup& glyphs, std::string_view line, std::int64_t offset);

// Column 79 of the work area is blank: the line may still move right.
bool rightEdgeClear(const console::Canvas& console);

}  // namespace text
