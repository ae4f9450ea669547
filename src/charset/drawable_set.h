// What a set must hold for every screen to draw it: each glyph fits a line alone, the next
// glyph never starts left of the one before, the set's own sample grid lies in the sample
// area, and each of its text lines lies on the screen. The loader takes a record that breaks
// one of these for damaged, as it takes a bad number.
#pragma once

#include <optional>
#include <string>

#include "state/character_set.h"

namespace charset {

// The screen's columns: a glyph alone at column 1 must pass the wrap test and end in them.
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// What stands in the way of drawing a set: the field at fault, as the loader names fields
// ("lineAdvance", "glyph B advance", "glyph 27 row 2"), and why.
struct DrawProblem {
  std::string field;
  std::string problem;
};

// The first glyph of `glyph`'s kind that cannot be drawn in `set`: `name` is how a problem
// names it ("glyph B"). Only the set's present rows, its charSpacing and glyph row 1 count.
std::optional<DrawProblem> glyphDrawProblem(const state::CharacterSet& set,
                                            const state::Glyph& glyph, const std::string& name);

// The A-Z sample as the selection screen lays it out on a grid of the given size: the first
// letter row that falls outside the sample area, if any.
std::optional<std::string> sampleGridProblem(const state::CharacterSet& set, int sampleRows,
                                             int sampleColumns);

// The first thing in a loaded set that no screen can draw; none for a sound set.
std::optional<DrawProblem> setDrawProblem(const state::CharacterSet& set);

}  // namespace charset
