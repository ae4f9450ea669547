// What the command line needs to know of the room a glyph takes, beside the breaking of its
// lines into bands.
#pragma once

#include <optional>
#include <string_view>

#include "charset/band_breaking.h"
#include "charset/glyph_layout.h"

namespace cli {

// The command line's bands are broken by the rule beside the layout.
using BannerShape = charset::BandShape;
using charset::BandBreaker;
using charset::BandSink;
using charset::breakIntoBands;
using charset::fittingLength;
using charset::roomRightOfOffset;

// The fewest columns that hold the glyph on a band of its own: the wrap test's row 1, advance
// and the column it keeps free before the last, and every row it draws.
std::int64_t glyphRoom(const state::CharacterSet& set, const state::Glyph& glyph);

// The most that any character's glyph needs, of every glyph the lookup draws.
std::int64_t widestGlyphRoom(const charset::GlyphLookup& glyphs);

// The fewest columns that hold the text as one band, where fittingLength first takes it
// whole; nothing for a text that no width holds.
std::optional<std::int64_t> unbrokenWidth(const charset::GlyphLookup& glyphs,
                                          std::string_view text);

}  // namespace cli
