// Timing of the big-letter layout: a whole render and one centring on the in-memory console.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "console/memory_backend.h"
#include "state/text_layout.h"
#include "text/render.h"
#include "text/single_line.h"

namespace {

struct SetShape {
  int rows, width, advance, charSpacing, lineAdvance, maxChars;
};

state::CharacterSet makeSet(const SetShape& shape) {
  state::CharacterSet set;
  set.maxCharsPerLine = static_cast<std::int16_t>(shape.maxChars);
  set.maxLinesPerScreen = 7;
  set.lineAdvance = static_cast<std::int16_t>(shape.lineAdvance);
  set.charSpacing = static_cast<std::int16_t>(shape.charSpacing);
  for (int k = 1; k <= state::kMaxGlyphRows; ++k) set.rowPresent(k) = k <= shape.rows ? 1 : 0;
  for (int g = 1; g <= state::kGlyphCount; ++g) {
    auto& glyph = set.glyphs(g);
    glyph.advance = static_cast<std::int16_t>(shape.advance);
    for (int k = 1; k <= state::kMaxGlyphRows; ++k) {
      glyph.rows(k) = std::string(static_cast<std::size_t>(shape.width), '\xDB');
    }
  }
  return set;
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

void renderSevenLines(benchmark::State& state, const SetShape& shape) {
  console::MemoryBackend backend;
  console::Console console(backend);
  const state::CharacterSet set = makeSet(shape);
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
  renderSevenLines(state, {7, 9, 9, 1, 3, 7});
}
// Three rows, three columns: nineteen glyphs a line.
void BM_RenderSmallestSet(benchmark::State& state) {
  renderSevenLines(state, {3, 3, 3, 1, 3, 19});
}

void BM_CentreOneLine(benchmark::State& state) {
  console::MemoryBackend backend;
  console::Console console(backend);
  const state::CharacterSet set = makeSet({7, 9, 9, 1, 8, 7});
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
