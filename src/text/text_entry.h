// The text entry screen: one field per text line the set allows.
#pragma once

#include "console/console.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text {

// F10 stores the fields in upper case with their offsets cleared, unless a line would wrap;
// F5 stores and previews; Esc empties the shown lines.
void enterText(console::Console& console, const console::Palette& palette,
               console::EditModes& modes, const state::CharacterSet& set, state::TextLayout& text);
// The estimated width in columns of the widest shown line, each cut to the set first.
int longestLineWidth(const state::CharacterSet& set, state::TextLayout& text);

}  // namespace text
