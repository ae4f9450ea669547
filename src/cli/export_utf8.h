// utf8: the rows of big letters as UTF-8 text.
#pragma once

#include <memory>
#include <string>

#include "cli/banner_export.h"
#include "cli/gradient_paint.h"
#include "cli/output_sink.h"

namespace cli {

// Rows as UTF-8 with LF; with an `sgr`, each row is wrapped in it and a reset. With
// `padBlocks`, each row is padded with blanks to the widest row of its block, so that a
// background colour stands as a rectangle. With a paint, each drawn cell takes its colour
// (the rows counted from 1, as the drawing hands them on), with a sequence only where the
// colour changes.
std::unique_ptr<RowWriter> utf8Rows(OutputSink& out, std::string sgr, bool padBlocks = false,
                                    GradientPaint* paint = nullptr);

}  // namespace cli
