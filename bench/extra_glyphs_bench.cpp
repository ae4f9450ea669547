// How long one set's digits and punctuation take to load from the extension: the built one,
// or one built here from generated fonts that draw all 29 in every set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "charset/datafile.h"
#include "charset/extension_layout.h"
#include "charset/extra_glyph_store.h"
#include "charset/extra_test_fonts.h"

namespace {

#ifndef KALIGRON_DATAFILE
#define KALIGRON_DATAFILE ""
#endif

const std::string& datafileWithExtension() {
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

void loadExtraGlyphs(benchmark::State& state) {
  const std::string& path = datafileWithExtension();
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
  state.SetLabel(charset::extensionPath(path));
}
BENCHMARK(loadExtraGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
