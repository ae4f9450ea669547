// A FIGfont file from outside: opened without blocking and taken only when it is a regular
// file (a FIFO, a device or a folder in its place is refused at once), read whole up to a
// limit, unzipped when it is an archive, and read.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "figfont/font.h"

namespace figfont {

// Far above any real font (the largest FIGlet and TOIlet install are under 100 KB); the same
// limit holds for what a zipped font inflates to.
inline constexpr std::size_t kMaxFontBytes = std::size_t{16} << 20;

// One line for the user: "PATH: line N: what is wrong" (or "PATH: what" when no line).
class FontFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the font file, unzipped; throws FontFileError.
std::string readFontBytes(const std::string& path);

Font loadFontFile(const std::string& path);

// Reads the font from bytes that came from `path` (for the message).
Font fontFromBytes(const std::string& path, const std::string& bytes);

}  // namespace figfont
