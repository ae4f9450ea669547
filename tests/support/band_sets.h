// The made sets of the band tests, whose widths and spacings are the point.
#pragma once

#include <string>

#include "support/set_shape.h"

namespace testsupport {

// Glyphs nine columns wide, nine apart plus one: at columns 1, 11, 21, ... A glyph at column c
// fits a band of w columns while 9 + 9 + c <= w - 1; its rows end at c + 8.
inline const state::CharacterSet kNines = makeSet({.letters = Letters::blocks});
// Glyphs two wide, two apart, no spacing, and A's second row twenty long.
inline state::CharacterSet longRowA() {
  state::CharacterSet set = makeSet(
      {.letters = Letters::blocks, .glyphHeight = 2, .charSpacing = 0, .width = 2, .advance = 2});
  set.glyphs(1).rows(2) = std::string(20, 'a');
  return set;
}

}  // namespace testsupport
