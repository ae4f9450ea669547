// The datafile's extension as the builder writes it from the font sources, and the check that
// it reads back as drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fontkit/font_source.h"

namespace fontkit {

// Set `set`'s part: set, glyphHeight, letters check and count, CR LF; then each extra glyph
// the source draws, in the order of kExtraCharacters: its character's code, its rows and its
// advance joined by commas, CR LF.
std::string encodeExtraPart(const FontSource& source, int set);
// Its lower-case part, of the same form: a-z when the source draws them, else no glyph.
std::string encodeLowerCasePart(const FontSource& source, int set);

// The index and the 54 parts in set order, then, when given, the lower case's index and its
// 54 parts; throws std::length_error when a part is longer than its index field can say.
// Without lower-case parts it is the extension of digits and punctuation alone.
std::string layOutExtension(const std::vector<std::string>& parts,
                            const std::vector<std::string>& lowerCaseParts = {});

// Throws DatafileError naming the set unless the set loads from the extension exactly the
// extra glyphs and lower case its source draws.
void verifyExtraGlyphs(std::string_view extension, int set, const FontSource& source);

// Sources for sets 1-54 in order, laid out and read back.
std::string buildExtension(const std::vector<const FontSource*>& sources);

}  // namespace fontkit
