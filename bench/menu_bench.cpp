// CPU of the main menu on the in-memory backend: one bar move, and the full screen.
#include <benchmark/benchmark.h>

#include "app/main_menu.h"
#include "console/memory_backend.h"

namespace {

void BM_MainMenuMove(benchmark::State& state) {
  console::MemoryBackend backend;
  console::Console con(backend);
  state::ProgramState st;
  app::drawMainScreen(con, st);
  constexpr int kMoves = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kMoves; ++i) backend.pushExtended(console::scan::down);
    backend.pushText("\r");
    app::MainMenu(con, st);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_MainMenuMove);

void BM_MainMenuScreen(benchmark::State& state) {
  console::MemoryBackend backend;
  console::Console con(backend);
  state::ProgramState st;
  for (auto _ : state) {
    app::drawMainScreen(con, st);
    backend.pushText("\r");
    app::MainMenu(con, st);
  }
}
BENCHMARK(BM_MainMenuScreen);

}  // namespace
