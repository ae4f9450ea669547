// FIGlet reads a font that is a zip archive holding the font; so do we. Only the first entry
// counts (the format says the others are ignored); it may be stored or deflated (zlib).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace figfont {

bool isZipArchive(std::string_view bytes);

// The first entry's bytes, never more than `limit` of them: an entry that inflates past the
// limit (a zip bomb) throws FontError, as does a damaged or encrypted one.
std::string firstEntry(std::string_view archive, std::size_t limit);

}  // namespace figfont
