// How long one set takes to load, and one whole "/CHK" run, on the built datafile (or on one
// built here from generated fonts while the real fonts are still being drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/integrity_screen.h"
#include "app/selection_screen.h"
#include "charset/datafile.h"
#include "console/console.h"
#include "console/memory_backend.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"

namespace {

#ifndef KALIGRON_DATAFILE
#define KALIGRON_DATAFILE ""
#endif

// The datafile measured: the real one when it has been built.
const std::string& datafilePath() {
  static std::unique_ptr<testing_support::TempFolder> folder;
  static const std::string path = [] {
    if (std::filesystem::is_regular_file(KALIGRON_DATAFILE)) return std::string(KALIGRON_DATAFILE);
    folder = std::make_unique<testing_support::TempFolder>();
    return folder->write("$SETDATA", testing_support::testDatafile());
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

void integrityTest(benchmark::State& state) {
  console::MemoryBackend backend;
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
  console::MemoryBackend backend;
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
