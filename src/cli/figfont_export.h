// One set written as a FIGfont (flf2a, UTF-8), drawn as the command line draws it, so that a
// FIGfont driver at full width prints the rows `kaligron -f SET` prints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charset/glyph_lookup.h"

namespace cli {

// What the font's comment names.
struct FigfontTitle {
  int set = 0;
  std::string_view name;
  std::string_view version;  // Kaligron's
};

struct ExportedFigfont {
  std::string text;  // the whole .flf file
  // Where full width cannot draw what the set draws, each as one line without the set's
  // number (a glyph that reaches past its own columns, lines that overlap, a line too long
  // for FIGlet to read); empty for every set of the built datafile.
  std::vector<std::string> differences;
};

// Every FIGcharacter is its glyph alone at column 1, cut or filled with blanks to the glyph's
// advance plus the set's spacing, and as tall as the set's lineAdvance (full width). The
// required characters are the glyphs the lookup gives them (the blank glyph for those the set
// lacks); code 0, FIGlet's missing character, is the glyph of every character the set has no
// glyph for, and every other code-page-437 character drawn otherwise follows it, code-tagged.
// A letter with diacritics is its base letters side by side, as the command line draws it
// (Ä is A, ß is ss), and those beyond the required ones follow, code-tagged too.
ExportedFigfont exportFigfont(const charset::GlyphLookup& glyphs, const FigfontTitle& title);

}  // namespace cli
