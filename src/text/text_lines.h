// What every big-letter drawing shares: the shown lines, the cut, the glyph of a character.
#pragma once

#include <cstdint>
#include <string>

#include "state/program_state.h"

namespace text {

// Lines 1..maxLinesPerScreen of the loaded set; storage holds seven, so never more.
int shownLineCount(const state::ProgramState& st);

// The set's maxCharsPerLine, never below 0.
int charsPerLine(const state::CharacterSet& set);

// Line i cut to its first maxCharsPerLine characters, and kept so.
void cutLine(state::ProgramState& st, int line);

bool rowPresent(const state::CharacterSet& set, int row);

const state::Glyph& glyphFor(const state::CharacterSet& set, char ch);

std::int64_t rowLength(const state::Glyph& glyph, int row);

// A row or column for placeCursor; values beyond int stay off the screen instead of wrapping.
int screenPosition(std::int64_t position);

}  // namespace text
