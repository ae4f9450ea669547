// Which glyph draws each character: every drawing of big letters asks through this one table.
#pragma once

#include <array>

#include "state/character_set.h"
#include "state/extra_glyphs.h"

namespace charset {

class GlyphLookup {
 public:
  // The set's own rule: "A"-"Z" their glyphs, every other character glyph 27. A set alone
  // stands for its letters wherever a drawing takes a lookup, hence not explicit.
  GlyphLookup(const state::CharacterSet& set);

  const state::CharacterSet& set() const { return *set_; }
  const state::Glyph& operator()(char ch) const { return *table_[static_cast<unsigned char>(ch)]; }

  // Whether `ch` has a glyph of its own: the blank, or anything not drawn with glyph 27.
  bool draws(char ch) const;

  // From now on `ch` is drawn with `glyph`, which must outlive the lookup.
  void assign(char ch, const state::Glyph& glyph) {
    table_[static_cast<unsigned char>(ch)] = &glyph;
  }

 private:
  const state::CharacterSet* set_;
  std::array<const state::Glyph*, 256> table_;
};

// The set's rule with "a"-"z" drawn as capitals.
GlyphLookup capitalsForLowerCase(const state::CharacterSet& set);

// From now on each digit, punctuation mark and lower-case letter the set draws has its own
// glyph; the others keep theirs. `extras` must outlive the lookup.
void assignExtraGlyphs(GlyphLookup& lookup, const state::ExtraGlyphs& extras);

}  // namespace charset
