#include "support/program_screens.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "app/command_line.h"
#include "app/program.h"
#include "app/program_state.h"
#include "console/console.h"
#include "support/memory_backend.h"
#include "support/temp_folder.h"

namespace testsupport {

namespace fs = std::filesystem;

std::vector<console::ScreenModel> screensInMemory(const std::vector<console::Key>& script,
                                                  const std::string& datafileFolder) {
  testsupport::MemoryBackend backend;
  console::Console con(backend);
  app::ProgramState program;
  backend.recordWaits = true;
  // Each key is typed once the program waits, as a test on the real terminal types it after
  // seeing the screen, so that no flush drops it.
  for (const console::Key& key : script) {
    backend.pushPause();
    backend.pushKey(key);
  }
  const fs::path folder = testsupport::makeTempFolder("memory-");
  const fs::path previous = fs::current_path();
  setenv("KALIGRON", datafileFolder.c_str(), 1);
  fs::current_path(folder);
  app::runProgram(con, program, app::parseOptions("", nullptr));
  fs::current_path(previous);
  unsetenv("KALIGRON");
  fs::remove_all(folder);
  std::vector<console::ScreenModel> screens = backend.waits;
  screens.push_back(con.screen());
  return screens;
}

}  // namespace testsupport
