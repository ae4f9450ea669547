// How long one set takes to load, its digits and punctuation, and one whole "/CHK" run, on the
// built datafile and its extension (or on ones built here from generated fonts that draw all
// 29 digits and punctuation marks in every set).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/integrity_screen.h"
#include "app/selection_screen.h"
#include "charset/datafile.h"
#include "charset/extension_layout.h"
#include "charset/extra_glyph_store.h"
#include "console/console.h"
#include "support/extra_glyph_sets.h"
#include "support/memory_backend.h"
#include "support/temp_folder.h"

namespace {

#ifndef KALIGRON_DATAFILE
#define KALIGRON_DATAFILE ""
#endif

// The datafile measured: the real one when it and its extension have been built.
const std::string& datafilePath() {
  static std::unique_ptr<testsupport::TempFolder> folder;
  static const std::string path = [] {
    if (std::filesystem::is_regular_file(charset::extensionPath(KALIGRON_DATAFILE))) {
      return std::string(KALIGRON_DATAFILE);
    }
    folder = std::make_unique<testsupport::TempFolder>();
    return testsupport::writeDatafileWithExtension(*folder, testsupport::sourcesWith([](int) {
      return testsupport::SetShape{.extraCharacters = std::string(state::kExtraCharacters)};
    }));
  }();
  return path;
}

void loadCharacterSet(benchmark::State& state) {
  charset::Datafile datafile;
  datafile.path = datafilePath();
  charset::openDatafile(datafile);
  int set = 0;
  for (auto _ : state) {
    datafile.currentSet = set % 54 + 1;
    ++set;
    charset::loadCharacterSet(datafile);
    benchmark::DoNotOptimize(datafile.characterSet);
  }
  state.SetLabel(datafile.path);
}
BENCHMARK(loadCharacterSet)->Unit(benchmark::kMicrosecond);

// Every set drawing its digits, punctuation and a-z, as the sets will once their lower case is
// drawn.
const std::string& fullExtensionPath() {
  static const testsupport::TempFolder folder;
  static const std::string path = testsupport::writeDatafileWithExtension(
      folder, testsupport::sourcesWith([](int) {
        return testsupport::SetShape{.extraCharacters = std::string(state::kExtraCharacters) +
                                                        std::string(state::kLowerCase)};
      }));
  return path;
}

void loadExtraGlyphs(benchmark::State& state, const std::string& (*path)()) {
  charset::Datafile datafile;
  datafile.path = path();
  charset::openDatafile(datafile);
  std::vector<state::CharacterSet> letters;
  for (datafile.currentSet = 1; datafile.currentSet <= state::kSetCount; ++datafile.currentSet) {
    charset::loadCharacterSet(datafile);
    letters.push_back(datafile.characterSet);
  }
  charset::ExtraGlyphStore store(datafile.path);
  state::ExtraGlyphs glyphs;
  int set = 0;
  for (auto _ : state) {
    const int next = set++ % state::kSetCount + 1;
    const charset::ExtensionLoad load =
        store.load(next, letters[static_cast<std::size_t>(next - 1)], glyphs);
    if (load.state != charset::ExtensionState::loaded) state.SkipWithError(load.problem.c_str());
    benchmark::DoNotOptimize(glyphs);
  }
  state.SetLabel(charset::extensionPath(datafile.path));
}
BENCHMARK_CAPTURE(loadExtraGlyphs, built, datafilePath)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadExtraGlyphs, withLowerCase, fullExtensionPath)->Unit(benchmark::kMicrosecond);

void integrityTest(benchmark::State& state) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  for (auto _ : state) {
    backend.pushText("k");  // the key that ends the run
    if (!app::runIntegrityTest(con, datafilePath())) state.SkipWithError("the datafile is corrupt");
  }
}
BENCHMARK(integrityTest)->Unit(benchmark::kMicrosecond);

}  // namespace

// One move on the selection screen: the set loaded, its sample drawn, the frame handed to
// the backend (the in-memory one here; the terminal's share is in the output benchmark).
void selectionMove(benchmark::State& state) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  charset::Datafile datafile;
  datafile.path = datafilePath();
  charset::openDatafile(datafile);
  charset::loadCharacterSet(datafile);
  app::SetListPosition list;
  state::TextLayout text;
  constexpr int kMoves = 108;  // twice round the list
  for (auto _ : state) {
    for (int i = 0; i < kMoves; ++i) {
      backend.pushPause();
      backend.pushExtended(console::scan::down);
    }
    backend.pushPause();
    backend.pushText("\x1b");
    app::selectCharacterSet(con, console::Palette::colour(), datafile, list, text);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(selectionMove)->Unit(benchmark::kMicrosecond);
