// One session through every screen of the program on the in-memory console: the CPU per key
// (start-up, each screen drawn and each key taken), and the bytes an xterm would be sent for
// each screen shown, whole and as the step from the screen before.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/program_state.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/frame_writer.h"
#include "support/memory_backend.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using console::Key;
namespace scan = console::scan;

Key ch(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}
Key ext(std::uint8_t s) {
  return Key::extended(s);
}

// Title, help, selection, text entry, Center/Tab, preview, the writer with its colour picker
// and ANSI preview, the viewer, the quit question and the exit screen.
std::vector<Key> sessionKeys() {
  std::vector<Key> keys = {ch('\r'), ext(scan::f1), ch('\x1b')};
  for (Key k : {ch('s'), ext(scan::down), ext(scan::down), ext(scan::up), ext(scan::pgDn),
                ext(scan::end), ext(scan::home), ch('\r')}) {
    keys.push_back(k);
  }
  keys.push_back(ch('e'));
  for (char c : std::string("HELLO")) keys.push_back(ch(c));
  keys.push_back(ext(scan::down));
  for (char c : std::string("WORLD")) keys.push_back(ch(c));
  keys.push_back(ext(scan::f10));
  for (Key k : {ch('c'), ch('1'), ch('\r'), ch('M'), ch('M'), ch('K'), ch('\r'),
                ext(static_cast<std::uint8_t>(scan::alt1 + 1)), ext(scan::f10)}) {
    keys.push_back(k);
  }
  keys.push_back(ch('p'));
  keys.push_back(ch('k'));
  for (Key k : {ch('w'), ch('t'), ext(scan::up), ext(scan::right), ext(scan::f5), ch('k'), ch('\r'),
                ch('B'), ch('E'), ch('N'), ch('C'), ch('H'), ch('\r')}) {
    keys.push_back(k);
  }
  for (Key k : {ch('v'), ch('\r'), ch('\x1b')}) keys.push_back(k);
  for (Key k : {ch('q'), ch('n'), ch('q'), ch('y')}) keys.push_back(k);
  return keys;
}

// The program run once over the keys, in a folder of its own; the screens at each key wait.
std::vector<console::ScreenModel> runSession(const std::vector<Key>& keys) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  app::ProgramState program;
  backend.recordWaits = true;
  for (const Key& key : keys) {
    backend.pushPause();
    backend.pushKey(key);
  }
  app::runProgram(con, program, app::parseOptions("", nullptr));
  std::error_code ignored;
  fs::remove("BENCH.ANS", ignored);
  return std::move(backend.waits);
}

console::TerminalFeatures xterm() {
  console::TerminalFeatures features;
  features.repeatAscii = features.repeatAny = features.backColorErase = true;
  for (int code = 0; code < 256; ++code) {
    features.glyphs[static_cast<std::size_t>(code)] =
        console::cp437ToUnicode(static_cast<std::uint8_t>(code));
  }
  return features;
}

std::optional<std::pair<int, int>> cursorOf(const console::ScreenModel& screen) {
  if (!screen.cursor.visible) return std::nullopt;
  return std::pair{screen.cursor.row, screen.cursor.column};
}

// Runs in a fresh folder, with the built datafile found through KALIGRON.
class SessionFolder {
 public:
  SessionFolder() : previous_(fs::current_path()) {
    folder_ = testsupport::makeTempFolder("bench-");
    setenv("KALIGRON", fs::path(KALIGRON_DATAFILE).parent_path().c_str(), 1);
    fs::current_path(folder_);
  }
  ~SessionFolder() {
    fs::current_path(previous_);
    unsetenv("KALIGRON");
    fs::remove_all(folder_);
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

void BM_SessionThroughEveryScreen(benchmark::State& state) {
  const SessionFolder folder;
  const std::vector<Key> keys = sessionKeys();
  std::vector<console::ScreenModel> screens;
  for (auto _ : state) screens = runSession(keys);

  console::FrameWriter whole(xterm());
  console::FrameWriter step(xterm());
  std::size_t wholeBytes = 0, stepBytes = 0, largest = 0;
  for (const console::ScreenModel& screen : screens) {
    whole.forget();
    const std::size_t size = whole.frame(screen.cells, cursorOf(screen)).size();
    wholeBytes += size;
    largest = std::max(largest, size);
    stepBytes += step.frame(screen.cells, cursorOf(screen)).size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
  state.counters["keys"] = static_cast<double>(keys.size());
  state.counters["screens"] = static_cast<double>(screens.size());
  state.counters["bytes_per_screen_whole"] =
      static_cast<double>(wholeBytes) / static_cast<double>(screens.size());
  state.counters["bytes_per_screen_step"] =
      static_cast<double>(stepBytes) / static_cast<double>(screens.size());
  state.counters["largest_screen_bytes"] = static_cast<double>(largest);
}
BENCHMARK(BM_SessionThroughEveryScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
