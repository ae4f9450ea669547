/*
 * Writes a drawn block as bytes with 16-colour sequences, going cell by cell down to the last row
 * that is not blank. Each drawn cell takes its colour from its place in its band, and the colour
 * last sent is remembered so that a run of one colour needs one sequence.
 */
#include "cli/gradient_block.h"

#include <optional>

#include "cli/band_extents.h"
#include "console/colors.h"
#include "output/block_layout.h"

namespace cli {

std::string gradientBlockBytes(const std::vector<std::string>& rows,
                               std::span<const Extent> extents, const Gradient& gradient,
                               int background) {
  const int lastRow = output::lastNonBlankRow(rows);
  std::string bytes;
  if (lastRow == 0) return bytes;
  if (background != 0) {
    bytes += "\x1b[" + std::to_string(40 + console::swapRedAndBlue(background)) + "m";
  }
  // Empty until the first coloured cell, which therefore always sends a sequence.
  std::optional<ShownColour> shown;
  for (int r = 1; r <= lastRow; ++r) {
    const std::string& row = rows[static_cast<std::size_t>(r - 1)];
    const Extent* band = extentOfRow(extents, r);
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Blanks show no foreground, so they neither send a colour nor change the remembered one.
      if (band != nullptr && row[i] != ' ') {
        const ShownColour colour =
            colourAt(gradient, ColourDepth::sixteen, *band, r, static_cast<std::int64_t>(i) + 1);
        if (colour != shown)
          bytes += foregroundChange(shown, colour, ColourDepth::sixteen, background);
        shown = colour;
      }
      bytes += row[i];
    }
  }
  // The reset opens the closing line, so the block takes the lines a plain one takes.
  bytes += "\x1b[0m \r\n";
  return bytes;
}

}  // namespace cli
