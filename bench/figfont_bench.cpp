// FIGfonts: reading the largest fonts FIGlet and TOIlet install (the largest file, and the
// largest once unzipped), and laying out one banner, as the command line does for -f.
#include <benchmark/benchmark.h>

#include <string>

#include "figfont/font_file.h"
#include "figfont/text_input.h"

namespace {

void readFont(benchmark::State& state, const std::string& path) {
  std::size_t characters = 0;
  for (auto _ : state) {
    const figfont::Font font = figfont::loadFontFile(path);
    characters = font.glyphs.size();
    benchmark::DoNotOptimize(characters);
  }
  state.counters["characters"] = static_cast<double>(characters);
}

// mnemonic.flf is the largest plain file; bigmono12.tlf, zipped, is the largest unzipped.
BENCHMARK_CAPTURE(readFont, mnemonic_flf, std::string("/usr/share/figlet/mnemonic.flf"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readFont, bigmono12_tlf_zipped, std::string("/usr/share/figlet/bigmono12.tlf"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(readFont, standard_flf, std::string("/usr/share/figlet/standard.flf"))
    ->Unit(benchmark::kMicrosecond);

void layOutBanner(benchmark::State& state) {
  const figfont::Font font = figfont::loadFontFile("/usr/share/figlet/standard.flf");
  for (auto _ : state) {
    benchmark::DoNotOptimize(figfont::figure(font, {}, "HELLO WORLD"));
  }
}
BENCHMARK(layOutBanner)->Unit(benchmark::kMicrosecond);

}  // namespace
