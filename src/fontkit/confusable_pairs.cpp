#include "fontkit/confusable_pairs.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "charset/glyph_lookup.h"

namespace fontkit {
namespace {

// A cell is seen as 4 x 4 quarter cells: exact for the half blocks.
constexpr int kFine = 4;

// Half-cell steps: how far one glyph may sit from the other when they are compared.
constexpr int kShiftStep = kFine / 2;

// How many fine pixels the softening reaches.
constexpr int kSoftening = 2;

// A glyph as ink coverage, 0 to 1, row by row.
using Picture = std::vector<std::vector<double>>;

// The arms of the box-drawing characters 0xB3-0xDA: up, down, left, right, each 0 (none),
// 1 (single) or 2 (double).
constexpr std::string_view kBoxArms =
    "1100"
    "1110"
    "1120"
    "2210"
    "0210"
    "0120"
    "2220"
    "2200"
    "0220"
    "2020"
    "2010"
    "1020"
    "0110"
    "1001"
    "1011"
    "0111"
    "1101"
    "0011"
    "1111"
    "1102"
    "2201"
    "2002"
    "0202"
    "2022"
    "0222"
    "2202"
    "0022"
    "2222"
    "1022"
    "2011"
    "0122"
    "0211"
    "2001"
    "1002"
    "0102"
    "0201"
    "2211"
    "1122"
    "1010"
    "0101";

// A single line is thin beside a block; a double line is two of them.
constexpr double kSingleLine = 0.35, kDoubleLine = 0.6;

using Cell = std::array<std::array<double, kFine>, kFine>;

void fill(Cell& cell, int top, int bottom, int left, int right, double ink) {
  for (int r = top; r < bottom; ++r) {
    for (int c = left; c < right; ++c) {
      auto& at = cell[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      at = std::max(at, ink);
    }
  }
}

void drawBox(Cell& cell, std::string_view arms) {
  const auto weight = [](char arm) {
    return arm == '2' ? kDoubleLine : arm == '1' ? kSingleLine : 0.0;
  };
  const double up = weight(arms[0]), down = weight(arms[1]), left = weight(arms[2]),
               right = weight(arms[3]);
  fill(cell, 1, 3, 1, 3, std::max({up, down, left, right}));
  fill(cell, 0, 1, 1, 3, up);
  fill(cell, 3, 4, 1, 3, down);
  fill(cell, 1, 3, 0, 1, left);
  fill(cell, 1, 3, 3, 4, right);
}

// How a code-page-437 character covers its cell.
Cell cellPicture(unsigned char ch) {
  Cell cell{};
  switch (ch) {
    case ' ':
    case 0x00:
    case 0xFF:
      break;
    case 0xDB:
      fill(cell, 0, 4, 0, 4, 1);
      break;  // full block
    case 0xDF:
      fill(cell, 0, 2, 0, 4, 1);
      break;  // upper half
    case 0xDC:
      fill(cell, 2, 4, 0, 4, 1);
      break;  // lower half
    case 0xDD:
      fill(cell, 0, 4, 0, 2, 1);
      break;  // left half
    case 0xDE:
      fill(cell, 0, 4, 2, 4, 1);
      break;  // right half
    case 0xB0:
      fill(cell, 0, 4, 0, 4, 0.25);
      break;
    case 0xB1:
      fill(cell, 0, 4, 0, 4, 0.5);
      break;
    case 0xB2:
      fill(cell, 0, 4, 0, 4, 0.75);
      break;
    case 0xFE:
      fill(cell, 1, 3, 1, 3, 1);
      break;  // small square
    // The dots are a few pixels: an unlit lamp of a dot matrix, not a stroke.
    case 0xF9:
      fill(cell, 1, 3, 1, 3, 0.3);
      break;  // bullet
    case 0xFA:
      fill(cell, 1, 3, 1, 3, 0.15);
      break;  // middle dot
    case '/':
      for (int i = 0; i < kFine; ++i) fill(cell, kFine - 1 - i, kFine - i, i, i + 1, 0.6);
      break;
    case '\\':
      for (int i = 0; i < kFine; ++i) fill(cell, i, i + 1, i, i + 1, 0.6);
      break;
    default:
      if (ch >= 0xB3 && ch <= 0xDA) {
        drawBox(cell, kBoxArms.substr(static_cast<std::size_t>(ch - 0xB3) * 4, 4));
      } else {
        fill(cell, 0, 4, 0, 4, 0.5);  // any other character: some ink over the cell
      }
  }
  return cell;
}

// The rows the screen draws, as fine pixels.
Picture picture(const state::CharacterSet& set, const state::Glyph& glyph) {
  Picture fine;
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
    if (set.rowPresent(k) != 1) continue;
    const std::string& row = glyph.rows(k);
    std::vector<std::vector<double>> band(kFine, std::vector<double>(row.size() * kFine));
    for (std::size_t x = 0; x < row.size(); ++x) {
      const Cell cell = cellPicture(static_cast<unsigned char>(row[x]));
      for (std::size_t r = 0; r < kFine; ++r) {
        for (std::size_t c = 0; c < kFine; ++c) band[r][x * kFine + c] = cell[r][c];
      }
    }
    fine.insert(fine.end(), band.begin(), band.end());
  }
  return fine;
}

std::size_t widthOf(const Picture& p) {
  return p.empty() ? 0 : p.front().size();
}

// Without the blank columns at either side, so that where a glyph stands in its cell is no
// difference.
Picture cropped(const Picture& p) {
  const std::size_t width = widthOf(p);
  std::size_t first = width, last = 0;
  for (const auto& row : p) {
    for (std::size_t c = 0; c < width; ++c) {
      if (row[c] > 0) first = std::min(first, c), last = std::max(last, c);
    }
  }
  if (first > last) return Picture(p.size(), std::vector<double>(1, 0.0));
  Picture out;
  for (const auto& row : p) out.emplace_back(row.begin() + first, row.begin() + last + 1);
  return out;
}

// A slight blur: a half-cell step in a stroke is hardly seen.
Picture softened(const Picture& p) {
  constexpr std::array kKernel = {0.135, 0.607, 1.0, 0.607, 0.135};
  constexpr int kRadius = kSoftening;
  const int height = static_cast<int>(p.size()), width = static_cast<int>(widthOf(p));
  const auto at = [&](const Picture& q, int r, int c) {
    return r >= 0 && r < static_cast<int>(q.size()) && c >= 0 && c < static_cast<int>(widthOf(q))
               ? q[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
               : 0.0;
  };
  double total = 0;
  for (double k : kKernel) total += k;
  Picture across(static_cast<std::size_t>(height),
                 std::vector<double>(static_cast<std::size_t>(width + 2 * kRadius)));
  for (int r = 0; r < height; ++r) {
    for (int c = -kRadius; c < width + kRadius; ++c) {
      double sum = 0;
      for (int i = -kRadius; i <= kRadius; ++i) {
        sum += kKernel[static_cast<std::size_t>(i + kRadius)] * at(p, r, c + i);
      }
      across[static_cast<std::size_t>(r)][static_cast<std::size_t>(c + kRadius)] = sum / total;
    }
  }
  Picture out(static_cast<std::size_t>(height + 2 * kRadius),
              std::vector<double>(static_cast<std::size_t>(width + 2 * kRadius)));
  for (int r = -kRadius; r < height + kRadius; ++r) {
    for (int c = 0; c < width + 2 * kRadius; ++c) {
      double sum = 0;
      for (int i = -kRadius; i <= kRadius; ++i) {
        sum += kKernel[static_cast<std::size_t>(i + kRadius)] * at(across, r + i, c);
      }
      out[static_cast<std::size_t>(r + kRadius)][static_cast<std::size_t>(c)] = sum / total;
    }
  }
  return out;
}

// The left half of `p` at the left and its right half at the right of `width` columns, its
// middle drawn out between: a glyph drawn wider, with its strokes as they are.
Picture widened(const Picture& p, std::size_t width) {
  const std::size_t from = widthOf(p);
  if (from >= width || from == 0) return p;
  Picture out;
  for (const auto& row : p) {
    std::vector<double> wide(width, (row[(from - 1) / 2] + row[from / 2]) / 2);
    for (std::size_t c = 0; c < (from + 1) / 2; ++c) wide[c] = row[c];
    for (std::size_t c = from / 2; c < from; ++c) wide[width - from + c] = row[c];
    out.push_back(wide);
  }
  return out;
}

// The unshared ink over the ink of the two, with b placed `shift` fine columns right of a;
// over their blank instead where that is less, so that light letters in a solid field are
// read by their light part. Both are softened, `margin` columns and rows wider each side.
double distance(const Picture& a, const Picture& b, int shift, int margin) {
  const int wa = static_cast<int>(widthOf(a)), wb = static_cast<int>(widthOf(b));
  const auto at = [](const Picture& p, int r, int c) {
    return r >= 0 && r < static_cast<int>(p.size()) && c >= 0 && c < static_cast<int>(widthOf(p))
               ? p[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
               : 0.0;
  };
  const int height = static_cast<int>(std::max(a.size(), b.size()));
  const int left = std::min(0, shift), right = std::max(wa, wb + shift);
  double apart = 0, ink = 0, blank = 0;
  for (int r = 0; r < height; ++r) {
    for (int c = left; c < right; ++c) {
      const double x = at(a, r, c), y = at(b, r, c - shift);
      apart += std::abs(x - y);
      ink += std::max(x, y);
      if (r >= margin && r < height - margin && c >= left + margin && c < right - margin) {
        blank += 1 - std::min(x, y);
      }
    }
  }
  const double all = std::min(ink, blank);
  return all <= 0 ? 0 : std::min(1.0, apart / all);
}

charset::GlyphLookup drawnLookup(const FontSource& source) {
  charset::GlyphLookup lookup = charset::capitalsForLowerCase(source.set);
  for (const auto& [character, glyph] : source.extraGlyphs) lookup.assign(character, glyph);
  return lookup;
}

bool draws(const FontSource& source, char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || source.extraGlyphs.contains(ch);
}

}  // namespace

int glyphDifference(const state::CharacterSet& set, const state::Glyph& a, const state::Glyph& b) {
  const Picture x = cropped(picture(set, a)), y = cropped(picture(set, b));
  const int wx = static_cast<int>(widthOf(x)), wy = static_cast<int>(widthOf(y));
  double nearest = 1;
  {
    const Picture sx = softened(x), sy = softened(y);
    for (int shift = -wy; shift <= wx; shift += kShiftStep) {
      nearest = std::min(nearest, distance(sx, sy, shift, kSoftening));
    }
  }
  // A narrow O is still read as O: the width of a glyph alone does not tell it apart.
  if (std::min(wx, wy) >= 2 * kFine) {
    const auto wide = static_cast<std::size_t>(std::max(wx, wy));
    nearest = std::min(
        nearest, distance(softened(widened(x, wide)), softened(widened(y, wide)), 0, kSoftening));
  }
  return static_cast<int>(std::floor(nearest * 100 + 1e-9));
}

std::vector<PairVerdict> confusableVerdicts(const FontSource& source) {
  const charset::GlyphLookup lookup = drawnLookup(source);
  std::vector<PairVerdict> verdicts;
  for (const ConfusablePair& pair : kConfusablePairs) {
    PairVerdict verdict{pair, -1};
    const bool compared = !pair.lowerCaseOnly || source.extraGlyphs.contains('a');
    if (compared && draws(source, pair.first) && draws(source, pair.second)) {
      verdict.percent = glyphDifference(source.set, lookup(pair.first), lookup(pair.second));
    }
    verdicts.push_back(verdict);
  }
  return verdicts;
}

std::vector<std::string> confusableProblems(const FontSource& source) {
  std::vector<std::string> problems;
  for (const PairVerdict& verdict : confusableVerdicts(source)) {
    if (!verdict.tooAlike()) continue;
    problems.push_back("glyphs " + std::string(1, verdict.pair.first) + " and " +
                       std::string(1, verdict.pair.second) + " differ by " +
                       std::to_string(verdict.percent) + " %, below the " +
                       std::to_string(kConfusableLimit) + " % that tells them apart");
  }
  return problems;
}

}  // namespace fontkit
