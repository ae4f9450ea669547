// The font source format of fonts/NN-name.txt: a header of keys, then 27 glyphs drawn as they
// look, in UTF-8. Parsing turns the drawings into code-page-437 rows.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "state/character_set.h"

namespace charset {

class FontSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontSource {
  std::string name;         // UTF-8, for the gallery only
  state::CharacterSet set;  // rows as CP437 bytes; setNumber from the "set" key
};

// `origin` names the source in messages ("fonts/12-double.txt:40: ..."). Throws
// FontSourceError at the first line that breaks the format.
FontSource parseFontSource(std::string_view text, const std::string& origin);

}  // namespace charset
