// Timing of the big-letter layout: a whole render and one centring on the in-memory console.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "state/text_layout.h"
#include "support/memory_backend.h"
#include "support/set_shape.h"
#include "text/render.h"
#include "text/single_line.h"

namespace {

state::CharacterSet makeSet(int rows, int width, int charSpacing, int lineAdvance, int maxChars) {
  return testsupport::makeSet({.letters = testsupport::Letters::blocks,
                               .glyphHeight = rows,
                               .maxCharsPerLine = maxChars,
                               .maxLinesPerScreen = 7,
                               .lineAdvance = lineAdvance,
                               .charSpacing = charSpacing,
                               .width = width,
                               .advance = width});
}

// Seven lines as long as the set allows, none of them wrapping.
state::TextLayout fullText(const state::CharacterSet& set) {
  state::TextLayout text;
  for (int i = 1; i <= 7; ++i) {
    std::string line;
    for (int c = 0; c < set.maxCharsPerLine; ++c) line += static_cast<char>('A' + (i + c) % 26);
    text.lines(i) = line;
  }
  return text;
}

void renderSevenLines(benchmark::State& state, const state::CharacterSet& set) {
  testsupport::MemoryBackend backend;
  console::Console console(backend);
  state::TextLayout text = fullText(set);
  bool wrapped = false;
  for (auto _ : state) {
    wrapped = text::renderText(console, set, text, text::RenderMode::silent);
    benchmark::DoNotOptimize(console.screen().cells.data());
  }
  if (wrapped) state.SkipWithError("the benchmark text wrapped");
}

// Seven rows, nine columns wide: seven glyphs a line; bands overlap and the last ones scroll.
void BM_RenderLargestSet(benchmark::State& state) {
  renderSevenLines(state, makeSet(7, 9, 1, 3, 7));
}
// Three rows, three columns: nineteen glyphs a line.
void BM_RenderSmallestSet(benchmark::State& state) {
  renderSevenLines(state, makeSet(3, 3, 1, 3, 19));
}

void BM_CentreOneLine(benchmark::State& state) {
  testsupport::MemoryBackend backend;
  console::Console console(backend);
  const state::CharacterSet set = makeSet(7, 9, 1, 8, 7);
  const state::TextLayout text = fullText(set);
  for (auto _ : state) {
    text::clearLineArea(console);
    text::renderSingleLine(console, set, text.lines(1), 0);
    const int offset = (80 - text::rightmostColumn(console)) / 2;
    text::clearLineArea(console);
    text::renderSingleLine(console, set, text.lines(1), offset);
    benchmark::DoNotOptimize(offset);
  }
}

BENCHMARK(BM_RenderLargestSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSmallestSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CentreOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace
