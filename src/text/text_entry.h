// The text entry screen: one field per text line the set allows.
#pragma once

#include <string_view>

#include "charset/glyph_lookup.h"
#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "state/text_layout.h"

namespace text {

// What the fields take besides letters and blanks.
struct EntryCharacters {
  bool extras = false;                // the digits and punctuation marks too
  std::string_view unavailable = {};  // why they are not, shown under the legend; empty: nothing
  // The letters as typed, a letter with diacritics stored as its base letters; else capitals.
  bool keepCase = false;
};

// F10 stores the fields (in upper case unless `keepCase`) with their offsets cleared, unless a line
// would wrap; F5 stores and previews; Esc empties the shown lines.
void enterText(console::Console& console, const console::Palette& palette,
               console::EditModes& modes, const charset::GlyphLookup& glyphs,
               state::TextLayout& text, const EntryCharacters& characters = {});
// The estimated width in columns of the widest shown line, as the set shows it.
int longestLineWidth(const charset::GlyphLookup& glyphs, const state::TextLayout& text);

// The fields' filter: A-Z and the blank, a-z taken as capitals, and with `extras` the digits
// and punctuation marks as typed; with `keepCase` a-z and the letters with diacritics as typed.
console::CharacterFilter entryFilter(bool extras, bool keepCase = false);

}  // namespace text
