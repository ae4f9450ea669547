// The viewer on files far beyond a page: counting the lines of a file of zero bytes (sparse,
// so the disk holds nothing), and the first page of a file of one line or of short lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "output/view_display.h"
#include "output/view_file.h"
#include "support/memory_backend.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A file in a folder of its own, gone with the object.
class ScratchFile {
 public:
  ScratchFile() { folder_ = testsupport::makeTempFolder("bench-"); }
  ~ScratchFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  fs::path path() const { return folder_ / "LONG.TXT"; }

 private:
  fs::path folder_;
};

void countZeroBytes(benchmark::State& state) {
  const auto size = static_cast<std::uintmax_t>(state.range(0)) << 20;
  const ScratchFile file;
  std::ofstream(file.path()).close();
  fs::resize_file(file.path(), size);
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  // Read once before, as the viewer's own count does before the page: the file is in memory.
  output::countLines(file.path(), con);
  for (auto _ : state) benchmark::DoNotOptimize(output::countLines(file.path(), con));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(countZeroBytes)->Arg(16)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

// Count and first page, as the viewer does them, of 16 MiB (Arg 1: of short lines).
void firstPage(benchmark::State& state) {
  const ScratchFile file;
  std::string bytes;
  if (state.range(0) == 1) {
    while (bytes.size() < (16u << 20)) bytes += "a short line of text, forty bytes long.\n";
  } else {
    bytes.assign(16u << 20, 'A');
  }
  std::ofstream(file.path(), std::ios::binary) << bytes;
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  for (auto _ : state) {
    backend.pushText("\x1b");  // the page prompt or the end prompt
    const std::int32_t lines = output::countLines(file.path(), con);
    output::showPlainFile(con, console::Palette::colour(), "", file.path(), lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.SetLabel(state.range(0) == 1 ? "short lines" : "one line");
}
BENCHMARK(firstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
