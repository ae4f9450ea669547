/*
 * Encodes a laid-out row character by character as UTF-8, after whatever `out` already holds.
 */
#include "figfont/row_text.h"

#include "figfont/utf8.h"

namespace figfont {

void appendRowText(std::u32string_view row, std::string& out) {
  for (const char32_t ch : row) appendUtf8(out, ch);
}

}  // namespace figfont
