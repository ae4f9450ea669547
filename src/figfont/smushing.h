// The horizontal smushing of two sub-characters, with the six controlled rules and universal
// smushing, as FIGlet 2.2.5 joins them.
#pragma once

namespace figfont {

struct SmushContext {
  int mode = 0;  // layout bits: the rules, kern, smush
  char32_t hardblank = U'$';
  bool rightToLeft = false;
  // FIGlet never overlaps a character one column wide or narrower.
  int previousWidth = 0;
  int currentWidth = 0;
};

// The sub-character that stands where `left` and `right` meet, or U'\0' when they do not smush.
char32_t smush(char32_t left, char32_t right, const SmushContext& context);

}  // namespace figfont
