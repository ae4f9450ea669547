/*
 * Decides which one character stands where two sub-characters meet. `smush` settles blanks, narrow
 * characters and the mode's smush bit, then either applies universal smushing or passes the pair
 * to `controlled`, which tries the enabled rules in a fixed order and stops at the first that
 * matches. U'\0' means the two do not join. Nothing is kept between calls: the result depends on
 * the two characters and the context alone.
 */
#include "figfont/smushing.h"

#include <string_view>

#include "figfont/font.h"

namespace figfont {
namespace {

bool among(std::u32string_view set, char32_t ch) {
  return ch != U'\0' && set.find(ch) != std::u32string_view::npos;
}

// Rule 3's classes in order; the later class wins.
int hierarchyClass(char32_t ch) {
  static constexpr std::u32string_view kClasses[] = {U"|", U"/\\", U"[]", U"{}", U"()", U"<>"};
  for (int i = 0; i < 6; ++i) {
    if (among(kClasses[i], ch)) return i;
  }
  return -1;
}

char32_t controlled(char32_t left, char32_t right, const SmushContext& context) {
  namespace bits = layout_bits;
  const int mode = context.mode;
  if ((mode & bits::hardblank) != 0 && left == context.hardblank && right == context.hardblank) {
    return left;
  }
  // With its own rule off, a hardblank blocks the join even against another hardblank, so the
  // rules below never see one.
  if (left == context.hardblank || right == context.hardblank) return U'\0';
  if ((mode & bits::equal) != 0 && left == right) return left;
  if ((mode & bits::lowline) != 0) {
    static constexpr std::u32string_view kBorders = U"|/\\[]{}()<>";
    if (left == U'_' && among(kBorders, right)) return right;
    if (right == U'_' && among(kBorders, left)) return left;
  }
  if ((mode & bits::hierarchy) != 0) {
    const int leftClass = hierarchyClass(left);
    const int rightClass = hierarchyClass(right);
    // Members of one class do not join here: '[' against ']' falls through to the pair rule. '|'
    // (class 0) against '/' (class 1) gives '/'.
    if (leftClass >= 0 && rightClass >= 0 && leftClass != rightClass) {
      return leftClass > rightClass ? left : right;
    }
  }
  if ((mode & bits::pair) != 0) {
    static constexpr std::u32string_view kPairs[] = {U"[]", U"{}", U"()"};
    for (const std::u32string_view pair : kPairs) {
      if ((left == pair[0] && right == pair[1]) || (left == pair[1] && right == pair[0])) {
        return U'|';
      }
    }
  }
  // The order of the two matters here, unlike in the pair rule: "><" gives 'X', but "<>" gives
  // nothing.
  if ((mode & bits::bigX) != 0) {
    if (left == U'/' && right == U'\\') return U'|';
    if (left == U'\\' && right == U'/') return U'Y';
    if (left == U'>' && right == U'<') return U'X';
  }
  return U'\0';
}

}  // namespace

char32_t smush(char32_t left, char32_t right, const SmushContext& context) {
  // Blanks are tested before the widths, so a blank gives way even beside a one-column character.
  // Two blanks give a blank, not U'\0'.
  if (left == U' ') return right;
  if (right == U' ') return left;
  if (context.previousWidth < 2 || context.currentWidth < 2) return U'\0';
  if ((context.mode & layout_bits::smush) == 0) return U'\0';
  if ((context.mode & layout_bits::rules) == 0) {
    // Universal: the later character wins, but a visible one always beats a hardblank.
    if (left == context.hardblank) return right;
    if (right == context.hardblank) return left;
    return context.rightToLeft ? left : right;
  }
  return controlled(left, right, context);
}

}  // namespace figfont
