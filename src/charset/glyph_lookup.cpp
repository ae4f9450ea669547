#include "charset/glyph_lookup.h"

namespace charset {

bool GlyphLookup::draws(char ch) const {
  return ch == ' ' || table_[static_cast<unsigned char>(ch)] != &set_->glyphs(state::kGlyphCount);
}

GlyphLookup::GlyphLookup(const state::CharacterSet& set) : set_(&set) {
  for (int code = 0; code < 256; ++code) {
    table_[static_cast<std::size_t>(code)] =
        &set.glyphs(state::glyphIndex(static_cast<char>(code)));
  }
}

GlyphLookup capitalsForLowerCase(const state::CharacterSet& set) {
  GlyphLookup lookup(set);
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    lookup.assign(letter, set.glyphs(state::glyphIndex(static_cast<char>(letter - 'a' + 'A'))));
  }
  return lookup;
}

void assignExtraGlyphs(GlyphLookup& lookup, const state::ExtraGlyphs& extras) {
  for (char ch : state::kExtraCharacters) {
    if (const state::Glyph* glyph = extras.find(ch)) lookup.assign(ch, *glyph);
  }
  for (char ch : state::kLowerCase) {
    if (const state::Glyph* glyph = extras.find(ch)) lookup.assign(ch, *glyph);
  }
}

}  // namespace charset
