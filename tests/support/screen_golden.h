// Whole screens against goldens: the 25 text rows, a colour map of one letter per cell with a
// legend of the colours, and the cursor where it is shown, kept in a small file beside the test.
// Any stray cell anywhere shows, and a mismatch names the rows that differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/screen_model.h"

namespace testsupport {

// The screen as its golden holds it.
std::string screenPicture(const console::ScreenModel& screen);

// The screen against tests/<module>/goldens/<name>.txt. With KALIGRON_UPDATE_GOLDENS=1 in the
// environment the file is written instead, for a new screen or one changed on purpose.
::testing::AssertionResult matchesGolden(const console::ScreenModel& screen,
                                         const std::string& module, const std::string& name);

}  // namespace testsupport
