// CPU of the main menu on the in-memory backend: one bar move, and the full screen.
#include <benchmark/benchmark.h>

#include "app/main_menu.h"
#include "support/memory_backend.h"

namespace {

void BM_MainMenuMove(benchmark::State& state) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  const console::Palette palette = console::Palette::colour();
  app::MenuItem position = app::MenuItem::selectCharacterSet;
  app::drawMainScreen(con, palette, "");
  constexpr int kMoves = 1000;
  for (auto _ : state) {
    for (int i = 0; i < kMoves; ++i) backend.pushExtended(console::scan::down);
    backend.pushText("\r");
    app::MainMenu(con, palette, position);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_MainMenuMove);

void BM_MainMenuScreen(benchmark::State& state) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  const console::Palette palette = console::Palette::colour();
  app::MenuItem position = app::MenuItem::selectCharacterSet;
  for (auto _ : state) {
    app::drawMainScreen(con, palette, "");
    backend.pushText("\r");
    app::MainMenu(con, palette, position);
  }
}
BENCHMARK(BM_MainMenuScreen);

}  // namespace
