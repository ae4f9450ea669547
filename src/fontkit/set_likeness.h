// How alike the letters of two sets are, so that no design takes two slots of the collection.
// A letter's shape is its drawn cells as ink or blank, moved to its top-left corner; two shapes
// overlap by their shared ink over all their ink.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontkit/font_source.h"
#include "state/character_set.h"

namespace fontkit {

struct LetterShape {
  std::vector<std::string> rows;  // '#' for ink, ' ' for blank; empty when nothing is drawn
  bool operator==(const LetterShape&) const = default;
};

// Glyph 1-26, from its drawn rows only.
LetterShape letterShape(const state::CharacterSet& set, int glyph);

// Shared ink / all ink, 0 to 1; two shapes without ink are alike.
double shapeOverlap(const LetterShape& a, const LetterShape& b);

struct Likeness {
  int percent = 0;           // the mean overlap over A-Z, rounded down
  int sameShapes = 0;        // letters of equal shape
  bool samePictures = true;  // every letter drawn in the same characters too
};

Likeness setLikeness(const state::CharacterSet& a, const state::CharacterSet& b);

// Two sets look alike from this mean overlap on.
inline constexpr int kLikenessLimit = 90;

struct LikePair {
  NumberedSource first, second;
  Likeness likeness;
};

// Every pair of the given sets with a mean overlap of `fromPercent` or more, most alike first.
std::vector<LikePair> likePairs(const std::vector<NumberedSource>& sets, int fromPercent);

// "sets 4 (Round) and 5 (Square): 99 %, 24 of 26 letter shapes equal".
std::string describePair(const LikePair& pair);

// The sentence naming both sets and the figure when the pair breaks the rule: the same shapes,
// drawn in other characters or not, or a mean overlap of 90 % or more.
std::optional<std::string> likenessProblem(const LikePair& pair);

// The problem of every pair of the given sets that breaks the rule.
std::vector<std::string> likenessProblems(const std::vector<NumberedSource>& sets);

}  // namespace fontkit
