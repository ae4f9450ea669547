// The digits, punctuation and lower case of one set, loaded beside its CharacterSet from the
// datafile's extension. A set may draw some, all or none of the digits and punctuation; the
// others stay glyph 27. Its lower case is all of a-z or none, and without it a-z are capitals.
#pragma once

#include <array>
#include <string_view>

#include "state/character_set.h"

namespace state {

// The characters beyond A-Z and the blank, in the order they are shown and stored.
inline constexpr std::string_view kExtraCharacters = "0123456789.,!?'\"-+=:;/()&#@*%";
inline constexpr int kExtraGlyphCount = static_cast<int>(kExtraCharacters.size());

// The place of `ch` in kExtraCharacters, or -1.
constexpr int extraIndex(char ch) {
  const std::size_t at = kExtraCharacters.find(ch);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

inline constexpr std::string_view kLowerCase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr int kLowerCaseCount = static_cast<int>(kLowerCase.size());

constexpr bool isLowerCase(char ch) {
  return ch >= 'a' && ch <= 'z';
}

struct ExtraGlyphs {
  int set = 0;  // the set they were loaded for; 0 while none are
  std::array<Glyph, kExtraGlyphCount> glyphs{};
  std::array<bool, kExtraGlyphCount> drawn{};  // which of them the set draws
  std::array<Glyph, kLowerCaseCount> lowerCase{};
  bool drawsLowerCase = false;

  // The glyph the set draws for `ch`, or nullptr.
  const Glyph* find(char ch) const {
    if (isLowerCase(ch)) {
      return drawsLowerCase ? &lowerCase[static_cast<std::size_t>(ch - 'a')] : nullptr;
    }
    const int at = extraIndex(ch);
    if (at < 0 || !drawn[static_cast<std::size_t>(at)]) return nullptr;
    return &glyphs[static_cast<std::size_t>(at)];
  }
};

}  // namespace state
