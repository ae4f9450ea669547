// What the command line does to a text before it is drawn: letters with diacritics become
// their base letters, --upper makes capitals; and the characters a set has no glyph for.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "charset/glyph_lookup.h"
#include "console/cp437.h"

namespace cli {

// Calls character(code, bytes) for each UTF-8 character of `utf8`; a byte that starts no
// whole character comes alone with code 0xFFFD, as console::fromUtf8Leniently reads them. A
// template: it runs for every character of the input.
template <typename Character>
void forEachCharacter(std::string_view utf8, Character&& character) {
  for (std::size_t i = 0; i < utf8.size();) {
    const console::Utf8Sequence sequence = console::readUtf8(utf8, i);
    const std::size_t size = sequence.whole ? sequence.length : 1;
    character(sequence.whole ? sequence.ch : char32_t{0xFFFD}, utf8.substr(i, size));
    i += size;
  }
}

// The code-page-437 byte a text's character is drawn by: ASCII as it is, 0 where code page
// 437 has none.
char codePage437Of(char32_t code);

// `utf8` with each Latin-1 and Latin Extended-A letter replaced by its base letters, and with
// `upper` a-z by A-Z; every other character as it was. Into `out`, so that a run of lines
// reuses one buffer.
void foldText(std::string_view utf8, bool upper, std::string& out);
std::string foldedText(std::string_view utf8, bool upper);

// The characters of the texts that the sets drew with their blank glyph, said once per set.
class UndrawnCharacters {
 public:
  // The characters of the folded `utf8` that `glyphs` has no glyph for; the digits and
  // punctuation are left out when `extrasUnavailable`, which is said on its own.
  void note(int set, std::string_view utf8, const charset::GlyphLookup& glyphs,
            bool extrasUnavailable);
  // "set 1 has no glyph for ☃ (U+2603)", one line per set, in set order.
  std::vector<std::string> messages() const;

 private:
  std::map<int, std::vector<char32_t>> undrawn_;
};

}  // namespace cli
