// A laid-out row as UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace figfont {

void appendRowText(std::u32string_view row, std::string& out);

}  // namespace figfont
