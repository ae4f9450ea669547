// Text in a set's big letters on a cell sheet, placed as the program places glyphs but never
// wrapped by the screen's edge: the building block of the pictures of the sets.
#pragma once

#include <string>
#include <string_view>

#include "fontkit/cell_sheet.h"
#include "fontkit/font_source.h"

namespace fontkit {

// The letter for A-Z, the extra glyph where the source draws one, else the blank glyph, which
// the program draws for every other character.
const state::Glyph& glyphFor(const FontSource& source, char character);

// Draws the drawn rows of each character's glyph, row 1 on `top`, the first glyph from `left`,
// each next one its advance plus the set's spacing further; the columns the text covers.
int drawBigText(CellSheet& sheet, int top, int left, const FontSource& source,
                std::string_view text, std::uint8_t colour = kGrey);

// The columns the text covers, without drawing it.
int bigTextWidth(const FontSource& source, std::string_view text);

// Draws the text in lines of at most `width` columns, broken between words (inside a word
// only when it is wider by itself), one blank row between them; the rows used.
int drawBigParagraph(CellSheet& sheet, int top, int left, const FontSource& source,
                     std::string_view text, int width);

// The extra characters the source does not draw yet, one blank between them.
std::string missingExtraGlyphs(const FontSource& source);

}  // namespace fontkit
