// Reads a FIGfont (flf2a, or tlf2a in UTF-8) from its bytes, as the FIGfont Version 2 format
// describes it. Line ends may be LF, CR LF or CR; a leading UTF-8 byte-order mark is passed
// over. A damaged font throws FontError naming the line; what is kept in memory is never more
// than the characters the bytes really hold, whatever the header claims.
#pragma once

#include <string_view>

#include "figfont/font.h"

namespace figfont {

// The widest line a font may have: FIGlet's own room, 100 columns past the header's maximum.
inline constexpr int kLineSlack = 100;
inline constexpr int kMaxHeight = 1024;

Font readFont(std::string_view bytes);

// True when the bytes begin as a FIGfont does (after any byte-order mark).
bool looksLikeFont(std::string_view bytes);

}  // namespace figfont
