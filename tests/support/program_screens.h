// One whole run of the program on the in-memory console, as the real terminal should show
// it: the screen at each key wait, then the last screen.
#pragma once

#include <string>
#include <vector>

#include "console/keys.h"
#include "console/screen_model.h"

namespace testsupport {

// Runs in a fresh folder of its own, with the datafile found in datafileFolder.
std::vector<console::ScreenModel> screensInMemory(const std::vector<console::Key>& script,
                                                  const std::string& datafileFolder);

}  // namespace testsupport
