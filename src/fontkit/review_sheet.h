// The pictures that show the sets at work: the review page of one set, for the people who draw
// it, and the README's picture of a few sets.
#pragma once

#include <string_view>
#include <vector>

#include "fontkit/cell_sheet.h"
#include "fontkit/font_source.h"

namespace fontkit {

// The set's number, name, size and room, then words and the letters and glyphs that readers
// confuse, side by side, in lines of at most 160 columns.
CellSheet reviewSheet(const NumberedSource& set);

// The text in each of the sets, under the set's number and name.
CellSheet bannerSheet(const std::vector<NumberedSource>& sets, std::string_view text);

}  // namespace fontkit
