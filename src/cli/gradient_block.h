// ans with a gradient: the block's rows as the writer lays them out (80 bytes each, back to
// back), with the 16 colours of the format and a sequence only where the colour changes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/gradient.h"

namespace cli {

// The rows of the screen read back, each band's extent, the gradient and the background
// (0-7). The block ends with the closing line holding one blank, the reset before it.
std::string gradientBlockBytes(const std::vector<std::string>& rows,
                               std::span<const Extent> extents, const Gradient& gradient,
                               int background);

}  // namespace cli
