// The rules every drawing of one line shares, beside the layout: the blanks a line starts
// with, how wide it draws, and where it stands centred.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charset/glyph_layout.h"

namespace charset {

// The text without the blanks it starts with: Center/Tab takes its lines so, a set chosen
// starts its lines at the left edge, and the command line centres its bands so.
std::string_view withoutLeadingBlanks(std::string_view text);
void dropLeadingBlanks(std::string& text);

// The rightmost column holding anything but a blank when the line is drawn at its offset,
// each glyph row over what lies under it on a band's rows (kBandColumns wide): what reading
// the drawing back finds.
std::int64_t drawnWidth(const GlyphLookup& glyphs, const LayoutLine& line);

// Where a line `width` columns wide stands centred in `columns`: half the room left of its
// width, rounded down, and back a column at a time while the glyphs that fit within the
// columns at offset 0 would no longer all fit. Center/Tab measures the width by reading the
// screen back, the command line by drawnWidth; both give the same column.
std::int64_t centredOffset(const GlyphLookup& glyphs, std::string_view line, std::int64_t width,
                           std::int64_t columns);
// The same with all the room left of the width: the line flush right.
std::int64_t flushRightOffset(const GlyphLookup& glyphs, std::string_view line, std::int64_t width,
                              std::int64_t columns);

}  // namespace charset
