// Timing of the command line's work for one input line, with the process start left out: the
// bands, the drawing and the UTF-8 rows (written to /dev/null), for the real sets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "charset/glyph_lookup.h"
#include "cli/drawn_rows.h"
#include "cli/export_block.h"
#include "cli/export_utf8.h"
#include "support/real_datafile.h"

namespace {

void drawLines(benchmark::State& state, int setNumber, bool blocks) {
  const state::CharacterSet set = testsupport::loadedSet(KALIGRON_DATAFILE, setNumber);
  const charset::GlyphLookup glyphs = charset::capitalsForLowerCase(set);
  const int devNull = ::open("/dev/null", O_WRONLY);
  {
    cli::OutputSink out(devNull);
    const auto rows = cli::utf8Rows(out, "");
    const auto banner = blocks ? cli::fileBlocks(glyphs, {}, output::OutputFormat::ansi, "", out)
                               : cli::drawnRows(glyphs, {}, *rows);
    const std::string line = "HELLO WORLD";
    for (auto _ : state) banner->addLine(line);
    banner->finish();
    out.flush();
  }
  ::close(devNull);
}

BENCHMARK_CAPTURE(drawLines, utf8_set1, 1, false);
BENCHMARK_CAPTURE(drawLines, utf8_set54, 54, false);
BENCHMARK_CAPTURE(drawLines, ans_set1, 1, true);

}  // namespace
