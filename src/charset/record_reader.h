// One set record read field by field into the CharacterSet, all or nothing.
#pragma once

#include "charset/datafile_error.h"
#include "charset/field_reader.h"
#include "state/character_set.h"

namespace charset {

// Reads the record of set `set` from where the reader stands. A failed read throws
// DatafileError naming the set and the field, and leaves `into` as it was. A glyphHeight
// outside 3-7 reads the header only: the glyph table keeps what it held.
void readRecord(FieldReader& reader, int set, state::CharacterSet& into);

inline bool heightHasGlyphs(int glyphHeight) {
  return glyphHeight >= 3 && glyphHeight <= 7;
}

}  // namespace charset
