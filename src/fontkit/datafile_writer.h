// The datafile as the builder writes it: each set's record in the field syntax the loader
// reads, laid out at the fixed positions with its separator line and filler.
#pragma once

#include <string>
#include <vector>

#include "fontkit/font_source.h"
#include "state/character_set.h"

namespace fontkit {

// The record's bytes: the 17 header integers joined by commas, CR LF, then per glyph its rows
// and advance joined by commas, CR LF. A row that begins or ends with a blank or holds a comma
// is quoted.
std::string encodeRecord(const state::CharacterSet& set);

// One glyph row as a field, quoted when it must be.
void appendRow(std::string& out, const std::string& row);

struct BuiltSet {
  std::string record;
  std::vector<std::string> problems;  // each starts with "set N: "; empty when it may be written
};

// Checks the set's rules and those of its extra glyphs, its number and whether its record fits
// its room. The extra glyphs never enter the record.
BuiltSet buildSet(const FontSource& source, int setNumber);

// "set N: size/room bytes" ("size bytes, to the end of the file" for the last set).
std::string sizeLine(int setNumber, std::size_t size);

// The whole file from the 54 records in set order; throws std::length_error when a record
// does not fit its room.
std::string layOutDatafile(const std::vector<std::string>& records);

// Whether a loaded set holds what the source drew: the header, and rows 1 to glyphHeight and
// the advance of every glyph.
bool sameSet(const state::CharacterSet& a, const state::CharacterSet& b);

// Sources for sets 1-54 in order, checked and laid out; throws FontSourceError listing every
// problem.
std::string buildDatafile(const std::vector<FontSource>& sources);

}  // namespace fontkit
