// The gallery: a UTF-8 page showing every set's limits and its A-Z sample, for the people
// who draw the fonts.
#pragma once

#include <string>

#include "charset/font_source.h"

namespace charset {

// The A-Z sample as the selection screen lays it out, as UTF-8 lines from column 12.
std::string sampleAsText(const state::CharacterSet& set);

// One set's entry: number, name, record size, limits and sample.
std::string galleryEntry(const FontSource& source, int setNumber, std::size_t recordSize);

}  // namespace charset
