// The rules the digits and punctuation of a source keep, as the letters keep theirs.
#pragma once

#include <string>
#include <vector>

#include "fontkit/font_source.h"

namespace fontkit {

// Every rule an extra glyph breaks, as a sentence: rows of one width, an advance that is that
// width, room to start a line, some ink, and a picture unlike every letter, the blank glyph
// and the other extra glyphs. Empty when they are sound.
std::vector<std::string> extraGlyphProblems(const FontSource& source);

}  // namespace fontkit
