#include "fontkit/set_likeness.h"

#include <algorithm>
#include <cmath>

namespace fontkit {
namespace {

constexpr int kLetters = 26;

bool isInk(char cell) {
  return cell != ' ' && cell != '\0' && cell != '\xff';
}

bool inkAt(const LetterShape& shape, std::size_t row, std::size_t column) {
  return row < shape.rows.size() && column < shape.rows[row].size() &&
         shape.rows[row][column] == '#';
}

std::string label(const NumberedSource& set) {
  std::string text = std::to_string(set.number);
  if (set.source && !set.source->name.empty()) text += " (" + set.source->name + ")";
  return text;
}

bool samePicture(const state::CharacterSet& a, const state::CharacterSet& b, int glyph) {
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    const bool drawnA = a.rowPresent(k) == 1, drawnB = b.rowPresent(k) == 1;
    if (drawnA != drawnB) return false;
    if (drawnA && a.glyphs(glyph).rows(k) != b.glyphs(glyph).rows(k)) return false;
  }
  return true;
}

}  // namespace

LetterShape letterShape(const state::CharacterSet& set, int glyph) {
  std::vector<std::string> rows;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    std::string row;
    if (set.rowPresent(k) == 1) {
      for (char cell : set.glyphs(glyph).rows(k)) row += isInk(cell) ? '#' : ' ';
    }
    rows.push_back(row);
  }
  const auto hasInk = [](const std::string& row) { return row.find('#') != std::string::npos; };
  const auto first = std::find_if(rows.begin(), rows.end(), hasInk);
  if (first == rows.end()) return {};
  const auto last = std::find_if(rows.rbegin(), rows.rend(), hasInk).base();
  LetterShape shape{std::vector<std::string>(first, last)};
  std::size_t left = std::string::npos;
  for (const std::string& row : shape.rows) left = std::min(left, row.find('#'));
  for (std::string& row : shape.rows) {
    row.erase(0, std::min(left, row.size()));
    row.erase(std::min(row.size(), row.find_last_of('#') + 1));
  }
  return shape;
}

double shapeOverlap(const LetterShape& a, const LetterShape& b) {
  std::size_t height = std::max(a.rows.size(), b.rows.size()), width = 0;
  for (const auto* shape : {&a, &b}) {
    for (const std::string& row : shape->rows) width = std::max(width, row.size());
  }
  int shared = 0, all = 0;
  for (std::size_t r = 0; r < height; ++r) {
    for (std::size_t c = 0; c < width; ++c) {
      const bool x = inkAt(a, r, c), y = inkAt(b, r, c);
      shared += x && y;
      all += x || y;
    }
  }
  return all == 0 ? 1.0 : static_cast<double>(shared) / all;
}

Likeness setLikeness(const state::CharacterSet& a, const state::CharacterSet& b) {
  Likeness likeness;
  double sum = 0;
  for (int glyph = 1; glyph <= kLetters; ++glyph) {
    const LetterShape x = letterShape(a, glyph), y = letterShape(b, glyph);
    sum += shapeOverlap(x, y);
    likeness.sameShapes += x == y;
    likeness.samePictures = likeness.samePictures && samePicture(a, b, glyph);
  }
  // The small allowance keeps a mean of exactly 90 % from reading as 89 %.
  likeness.percent = static_cast<int>(std::floor(sum * 100 / kLetters + 1e-9));
  return likeness;
}

std::vector<LikePair> likePairs(const std::vector<NumberedSource>& sets, int fromPercent) {
  std::vector<LikePair> pairs;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    for (std::size_t j = i + 1; j < sets.size(); ++j) {
      const Likeness likeness = setLikeness(sets[i].source->set, sets[j].source->set);
      if (likeness.percent >= fromPercent) pairs.push_back({sets[i], sets[j], likeness});
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const LikePair& x, const LikePair& y) {
    return x.likeness.percent > y.likeness.percent;
  });
  return pairs;
}

std::string describePair(const LikePair& pair) {
  return "sets " + label(pair.first) + " and " + label(pair.second) + ": " +
         std::to_string(pair.likeness.percent) + " %, " + std::to_string(pair.likeness.sameShapes) +
         " of 26 letter shapes equal";
}

std::optional<std::string> likenessProblem(const LikePair& pair) {
  const Likeness& l = pair.likeness;
  const std::string sets = "sets " + label(pair.first) + " and " + label(pair.second);
  const std::string figure = " (mean overlap " + std::to_string(l.percent) + " %)";
  if (l.samePictures) return sets + " draw the same letters" + figure;
  if (l.sameShapes == kLetters) {
    return sets + " draw the same letter shapes, only in other characters or places" + figure;
  }
  if (l.percent >= kLikenessLimit) {
    return sets + " look alike: their letters overlap " + std::to_string(l.percent) +
           " % on average over A-Z, the limit is below " + std::to_string(kLikenessLimit) + " %";
  }
  return std::nullopt;
}

std::vector<std::string> likenessProblems(const std::vector<NumberedSource>& sets) {
  std::vector<std::string> problems;
  for (const LikePair& pair : likePairs(sets, 0)) {
    if (auto problem = likenessProblem(pair)) problems.push_back(*problem);
  }
  return problems;
}

}  // namespace fontkit
