// How long one set takes to load, its digits and punctuation, and one whole "/CHK" run, on the
// built datafile and its extension (or on ones built here from generated fonts that draw all
// 29 digits and punctuation marks in every set).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "charset/datafile.h"
#include "charset/extension_layout.h"
#include "charset/extra_glyph_store.h"
#include "charset/extra_test_fonts.h"
#include "charset/integrity_test.h"
#include "charset/selection_screen.h"
#include "charset/test_fonts.h"
#include "console/console.h"
#include "console/memory_backend.h"

namespace {

#ifndef KALIGRON_DATAFILE
#define KALIGRON_DATAFILE ""
#endif

// The datafile measured: the real one when it and its extension have been built.
const std::string& datafilePath() {
  static std::unique_ptr<charset_testing::TempFolder> folder;
  static const std::string path = [] {
    if (std::filesystem::is_regular_file(charset::extensionPath(KALIGRON_DATAFILE))) {
      return std::string(KALIGRON_DATAFILE);
    }
    folder = std::make_unique<charset_testing::TempFolder>();
    const std::string everyGlyph(state::kExtraCharacters);
    return charset_testing::writeDatafileWithExtension(
        *folder, charset_testing::sourcesWith([&](int) {
          return charset_testing::ExtraSetShape{{}, everyGlyph};
        }));
  }();
  return path;
}

void loadCharacterSet(benchmark::State& state) {
  state::ProgramState st;
  st.datafilePath = datafilePath();
  charset::openDatafile(st);
  int set = 0;
  for (auto _ : state) {
    st.currentSet = set % 54 + 1;
    ++set;
    charset::loadCharacterSet(st);
    benchmark::DoNotOptimize(st.characterSet);
  }
  state.SetLabel(st.datafilePath);
}
BENCHMARK(loadCharacterSet)->Unit(benchmark::kMicrosecond);

void loadExtraGlyphs(benchmark::State& state) {
  state::ProgramState st;
  st.datafilePath = datafilePath();
  charset::openDatafile(st);
  std::vector<state::CharacterSet> letters;
  for (st.currentSet = 1; st.currentSet <= state::kSetCount; ++st.currentSet) {
    charset::loadCharacterSet(st);
    letters.push_back(st.characterSet);
  }
  charset::ExtraGlyphStore store(st.datafilePath);
  state::ExtraGlyphs glyphs;
  int set = 0;
  for (auto _ : state) {
    const int next = set++ % state::kSetCount + 1;
    const charset::ExtensionLoad load =
        store.load(next, letters[static_cast<std::size_t>(next - 1)], glyphs);
    if (load.state != charset::ExtensionState::loaded) state.SkipWithError(load.problem.c_str());
    benchmark::DoNotOptimize(glyphs);
  }
  state.SetLabel(charset::extensionPath(st.datafilePath));
}
BENCHMARK(loadExtraGlyphs)->Unit(benchmark::kMicrosecond);

void integrityTest(benchmark::State& state) {
  console::MemoryBackend backend;
  console::Console con(backend);
  state::ProgramState st;
  st.datafilePath = datafilePath();
  for (auto _ : state) {
    backend.pushText("k");  // the key that ends the run
    if (!charset::runIntegrityTest(con, st)) state.SkipWithError("the datafile is corrupt");
  }
}
BENCHMARK(integrityTest)->Unit(benchmark::kMicrosecond);

}  // namespace

// One move on the selection screen: the set loaded, its sample drawn, the frame handed to
// the backend (the in-memory one here; the terminal's share is in the output benchmark).
void selectionMove(benchmark::State& state) {
  console::MemoryBackend backend;
  console::Console con(backend);
  state::ProgramState st;
  st.datafilePath = datafilePath();
  charset::openDatafile(st);
  charset::loadCharacterSet(st);
  constexpr int kMoves = 108;  // twice round the list
  for (auto _ : state) {
    for (int i = 0; i < kMoves; ++i) {
      backend.pushPause();
      backend.pushExtended(console::scan::down);
    }
    backend.pushPause();
    backend.pushText("\x1b");
    charset::selectCharacterSet(con, st);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(selectionMove)->Unit(benchmark::kMicrosecond);
