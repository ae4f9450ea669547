// The pairs readers take for each other (5 and S, D and O, comma and period ...) must look
// different within a set. Each glyph is seen as a picture of ink coverage, a quarter cell fine,
// softened a little the way the eye blurs small steps; two pictures differ by the ink they do
// not share, over the ink of the two, at the alignment where they are most alike.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fontkit/font_source.h"

namespace fontkit {

struct ConfusablePair {
  char first, second;
  bool lowerCaseOnly = false;  // compared only where the set draws its own a-z
};

// 'g' stands for what the set draws when g is typed: its G while it has no lower case. The
// pairs of a lower-case letter with a digit or capital count once the set draws a-z.
inline constexpr std::array<ConfusablePair, 26> kConfusablePairs = {{
    {'0', 'O'},       {'1', 'I'},       {'1', '7'},       {'2', 'Z'},       {'5', 'S'},
    {'6', 'G'},       {'8', 'B'},       {'9', 'g'},       {'D', 'O'},       {'P', 'F'},
    {'Q', 'O'},       {'V', 'U'},       {'M', 'N'},       {'E', 'F'},       {'C', 'G'},
    {'L', 'I'},       {',', '.'},       {':', ';'},       {'l', '1', true}, {'l', 'I', true},
    {'o', '0', true}, {'o', 'O', true}, {'s', '5', true}, {'z', '2', true}, {'b', '6', true},
    {'q', '9', true},
}};

// Two glyphs of a pair must differ by this many percent or more.
inline constexpr int kConfusableLimit = 15;

// How much two glyphs of the set differ, 0 (the same picture) to 100, rounded down.
int glyphDifference(const state::CharacterSet& set, const state::Glyph& a, const state::Glyph& b);

struct PairVerdict {
  ConfusablePair pair;
  int percent = 0;  // -1 when the set does not draw one of the two
  bool tooAlike() const { return percent >= 0 && percent < kConfusableLimit; }
};

// Every pair of kConfusablePairs in the source, in that order.
std::vector<PairVerdict> confusableVerdicts(const FontSource& source);

// "glyphs 5 and S differ by 9 %, below the 15 % that tells them apart", for each pair below.
std::vector<std::string> confusableProblems(const FontSource& source);

}  // namespace fontkit
