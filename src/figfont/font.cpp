#include "figfont/font.h"

#include <array>

namespace figfont {

int defaultLayout(const Font& font) {
  if (font.fullLayout) return *font.fullLayout;
  // An old font names only its rules; FIGlet drops the hardblank rule there.
  if (font.oldLayout == 0) return layout_bits::kern;
  if (font.oldLayout < 0) return 0;
  return (font.oldLayout & 31) | layout_bits::smush;
}

std::int32_t requiredCode(int index) {
  static constexpr std::array<std::int32_t, 7> kDeutsch = {196, 214, 220, 228, 246, 252, 223};
  if (index < 95) return 32 + index;
  return kDeutsch.at(static_cast<std::size_t>(index - 95));
}

}  // namespace figfont
