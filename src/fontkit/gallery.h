// The gallery: every set's limits, its A-Z sample and its extra glyphs, for the people who
// draw and choose the fonts; as a UTF-8 page and as a contact sheet to render as a picture.
#pragma once

#include <string>
#include <vector>

#include "fontkit/cell_sheet.h"
#include "fontkit/font_source.h"

namespace fontkit {

// The A-Z sample as the selection screen lays it out, as UTF-8 lines from column 12.
std::string sampleAsText(const state::CharacterSet& set);

// One set's entry: number, name, record size, limits, sample and extra glyphs.
std::string galleryEntry(const FontSource& source, int setNumber, std::size_t recordSize);

// Every set under its number and name, with its sample and its extra glyphs, three sets across.
CellSheet contactSheet(const std::vector<NumberedSource>& sets);

}  // namespace fontkit
