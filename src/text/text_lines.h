// What every big-letter drawing shares: the shown lines, the cut, the glyph of a character.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "charset/glyph_layout.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text {

// Lines 1..maxLinesPerScreen of the set; storage holds seven, so never more.
int shownLineCount(const state::CharacterSet& set);

// The set's maxCharsPerLine, never below 0.
int charsPerLine(const state::CharacterSet& set);

// The line cut to its first maxCharsPerLine characters, and kept so.
void cutLine(const state::CharacterSet& set, std::string& line);
// The line as the set shows it: no more than its first maxCharsPerLine characters, for what
// draws or measures a line that may not have been cut.
std::string_view shownPart(const state::CharacterSet& set, std::string_view line);

// The shown lines cut so: once, where the text is stored and where the set changes, so that
// what draws or measures the text takes it as it stands.
void cutText(const state::CharacterSet& set, state::TextLayout& text);

using charset::rowLength;
using charset::rowPresent;

// Lines 1..shownLineCount with their offsets, as the layout takes them.
std::array<charset::LayoutLine, state::kMaxTextLines> layoutLinesOf(const state::CharacterSet& set,
                                                                    const state::TextLayout& text);

}  // namespace text
