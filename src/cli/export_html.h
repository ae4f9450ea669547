// html: the rows of big letters on a page of their own.
#pragma once

#include <memory>

#include "cli/banner_export.h"
#include "cli/gradient_paint.h"
#include "cli/output_sink.h"

namespace cli {

// A standalone page; its head is written at once.
struct PageColors {
  int foreground = 7;  // 0-31, 16 and more blinking
  int background = 0;
};
// With a paint, each run of drawn cells of one colour is a span in that CSS colour.
std::unique_ptr<RowWriter> htmlRows(OutputSink& out, PageColors colors,
                                    GradientPaint* paint = nullptr);

}  // namespace cli
