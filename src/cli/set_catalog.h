// The command line's views of all 54 sets: --list and --all.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "charset/glyph_lookup.h"
#include "cli/banner_export.h"
#include "cli/banner_layout.h"
#include "cli/output_sink.h"
#include "state/character_set.h"

namespace cli {

using SetLoader = std::function<const state::CharacterSet&(int set)>;
// A set's glyphs, the digits and punctuation it has among them.
using LookupLoader = std::function<charset::GlyphLookup(int set)>;

// One line per set: number, name, rows, letters a line, lines a screen.
void listSets(const SetLoader& load, OutputSink& out);

// The UTF-8 text (each set's own name without one) drawn in every set, each headed by its
// number, name, the width it draws, the -w that holds each of its lines unbroken, and what the
// full-screen program could not hold; a set whose widest glyph does not fit right of the
// offset is named and not drawn. `continued`: drawings came before, so the first too is set
// apart by a blank line.
void drawInEverySet(const LookupLoader& load, std::optional<std::string_view> text,
                    const BannerShape& shape, RowWriter& rows, bool continued = false);

// The lines of a UTF-8 text, each in code page 437, to `line`; a CR, an LF or a CR LF ends one.
void forEachTextLine(std::string_view utf8, const std::function<void(std::string_view)>& line);

}  // namespace cli
