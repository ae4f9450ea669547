// A gradient as the exports paint it: the colour settings, and the extents of the bands
// drawn so far, which the rows are handed on after.
#pragma once

#include <deque>

#include "cli/gradient.h"

namespace cli {

struct GradientPaint {
  Gradient gradient;
  ColourDepth depth = ColourDepth::sixteen;
  int background = 0;
  std::deque<Extent> bands;  // in order down the drawing; those above the rows handed on go

  // The band of a row; rows come in order, so the bands above it are dropped.
  const Extent* bandOf(std::int64_t row) {
    while (!bands.empty() && bands.front().bottom < row) bands.pop_front();
    return !bands.empty() && bands.front().holds(row) ? &bands.front() : nullptr;
  }
};

}  // namespace cli
