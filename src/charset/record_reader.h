// One set record read field by field into the CharacterSet, all or nothing.
#pragma once

#include "charset/datafile_error.h"
#include "charset/field_reader.h"
#include "state/character_set.h"

namespace charset {

// Reads the record of set `set` from where the reader stands. A failed read, a glyphHeight
// outside 3-7, or a value no screen can draw (drawable_set.h) throws DatafileError naming the
// set and the field, and leaves `into` as it was.
void readRecord(FieldReader& reader, int set, state::CharacterSet& into);

}  // namespace charset
