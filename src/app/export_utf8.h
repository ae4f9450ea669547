// utf8: the rows of big letters as UTF-8 text.
#pragma once

#include <memory>
#include <string>

#include "app/banner_export.h"
#include "app/output_sink.h"

namespace app {

// Rows as UTF-8 with LF; with an `sgr`, each row is wrapped in it and a reset.
std::unique_ptr<RowWriter> utf8Rows(OutputSink& out, std::string sgr);

}  // namespace app
