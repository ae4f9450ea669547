// The font source format of fonts/NN-name.txt: a header of keys, then 27 glyphs drawn as they
// look, in UTF-8, and any of the extra glyphs (digits, punctuation, lower case). Parsing turns the
// drawings into code-page-437 rows.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/character_set.h"
#include "state/extra_glyphs.h"

namespace fontkit {

class FontSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The digits and punctuation a source may draw beyond A-Z and the blank, in the order shown.
inline constexpr std::string_view kExtraCharacters = state::kExtraCharacters;

// A character a "glyph" line may draw: one of kExtraCharacters, or a-z.
constexpr bool isSourceExtra(char ch) {
  return state::isLowerCase(ch) || kExtraCharacters.find(ch) != std::string_view::npos;
}

struct FontSource {
  std::string name;         // UTF-8, for the gallery only
  state::CharacterSet set;  // rows as CP437 bytes; setNumber from the "set" key
  // Those of kExtraCharacters and a-z the source draws ("glyph X ADVANCE"); never part of the
  // record.
  std::map<char, state::Glyph> extraGlyphs;
};

// A source with the number of the set it is built for.
struct NumberedSource {
  int number = 0;
  const FontSource* source = nullptr;
};

// `origin` names the source in messages ("fonts/12-double.txt:40: ..."). Throws
// FontSourceError at the first line that breaks the format.
FontSource parseFontSource(std::string_view text, const std::string& origin);

}  // namespace fontkit
