// Writing one block of a full seven-line picture: render, read-back, layout and the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "output/block_layout.h"
#include "output/output_file.h"
#include "output/writer.h"
#include "state/text_layout.h"
#include "support/memory_backend.h"
#include "support/set_shape.h"
#include "support/temp_folder.h"
#include "text/render.h"

namespace {

// Seven bands of three rows, ten five-column letters a line: 21 screen rows of picture.
state::CharacterSet benchLetters() {
  return testsupport::makeSet({.letters = testsupport::Letters::blocks,
                               .glyphHeight = 3,
                               .maxCharsPerLine = 12,
                               .maxLinesPerScreen = 7,
                               .lineAdvance = 3,
                               .width = 5,
                               .advance = 5,
                               .blank = ' '});
}

void writeSevenLines(benchmark::State& state) {
  const std::string folder = testsupport::makeTempFolder("bench-").string();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);

  testsupport::MemoryBackend backend;
  console::Console con(backend);
  console::EditModes modes;
  const state::CharacterSet set = benchLetters();
  state::TextLayout text;
  for (int i = 1; i <= 7; ++i) text.lines(i) = "KALIGRON AB";
  output::OutputColors colors;
  output::WorkingFile workingFile{.name = "BENCH.ANS", .path = "", .lastWriteExtension = ".ANS"};
  for (auto _ : state) {
    // Thedraw format, colours kept with Enter, the offered file overwritten.
    backend.pushText("T\rO\r");
    benchmark::DoNotOptimize(output::writeTextToFile(con, console::Palette::colour(), modes, true,
                                                     set, text, colors, workingFile));
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(writeSevenLines)->Unit(benchmark::kMicrosecond);

// The write itself, without its prompts: the silent render of seven full lines, the read-back,
// the layout and one new file written and closed.
void renderAndWriteFile(benchmark::State& state) {
  const std::string folder = testsupport::makeTempFolder("bench-").string();
  const std::string name = folder + "/BENCH.ANS";
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  const state::CharacterSet set = benchLetters();
  state::TextLayout text;
  for (int i = 1; i <= 7; ++i) text.lines(i) = "KALIGRON AB";
  for (auto _ : state) {
    text::renderText(con, set, text, text::RenderMode::silent);
    const std::string block =
        output::blockBytes(output::OutputFormat::ansi, "", output::readScreenRows(con));
    output::OutputFile file;
    if (!file.openForOutput(name) || !file.writeBlock(block) || !file.close()) {
      state.SkipWithError("the file could not be written");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(renderAndWriteFile)->Unit(benchmark::kMicrosecond);

// Overwrite of a file of 1 MiB with one block: the open, the block and the close, the file
// made anew before each.
void overwriteOneMebibyte(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "kaligron-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string name = folder + "/BIG.ANS";
  const std::string old(1 << 20, 'o');
  const std::string block(23 * 80 + 3, 'b');
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::ofstream out(name, std::ios::binary | std::ios::trunc);
      out << old;
    }
    state.ResumeTiming();
    output::OutputFile file;
    if (!file.openForOutput(name) || !file.writeBlock(block) || !file.close()) {
      state.SkipWithError("the file could not be written");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(overwriteOneMebibyte)->Unit(benchmark::kMicrosecond);

}  // namespace
