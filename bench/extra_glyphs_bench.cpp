// How long one set's digits and punctuation take to load from the extension, every set
// drawing all 29 (generated fonts: the real ones are still being drawn).
#include <benchmark/benchmark.h>

#include <vector>

#include "charset/datafile.h"
#include "charset/extra_glyph_store.h"
#include "charset/extra_test_fonts.h"

namespace {

void loadExtraGlyphs(benchmark::State& state) {
  const charset_testing::TempFolder folder;
  const std::string everyGlyph(state::kExtraCharacters);
  const std::string path = charset_testing::writeDatafileWithExtension(
      folder, charset_testing::sourcesWith([&](int) {
        return charset_testing::ExtraSetShape{{}, everyGlyph};
      }));
  state::ProgramState st;
  st.datafilePath = path;
  charset::openDatafile(st);
  std::vector<state::CharacterSet> letters;
  for (st.currentSet = 1; st.currentSet <= state::kSetCount; ++st.currentSet) {
    charset::loadCharacterSet(st);
    letters.push_back(st.characterSet);
  }
  charset::ExtraGlyphStore store(path);
  state::ExtraGlyphs glyphs;
  int set = 0;
  for (auto _ : state) {
    const int next = set++ % state::kSetCount + 1;
    const charset::ExtensionLoad load =
        store.load(next, letters[static_cast<std::size_t>(next - 1)], glyphs);
    if (load.state != charset::ExtensionState::loaded) state.SkipWithError(load.problem.c_str());
    benchmark::DoNotOptimize(glyphs);
  }
}
BENCHMARK(loadExtraGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
