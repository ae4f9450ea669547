// The rules the digits, punctuation and lower case of a source keep, as the capitals keep
// theirs.
#pragma once

#include <string>
#include <vector>

#include "fontkit/font_source.h"

namespace fontkit {

// Every rule an extra glyph breaks, as a sentence: rows of one width, an advance that is that
// width, room to start a line, some ink, and a picture unlike every letter, the blank glyph
// and the other extra glyphs (a lower-case letter unlike its capital too); and a-z all or none.
// Empty when they are sound.
std::vector<std::string> extraGlyphProblems(const FontSource& source);

}  // namespace fontkit
