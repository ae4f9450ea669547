// Our own logo artwork, drawn as it looks and turned into code page 437 when shown.
#pragma once

#include <array>
#include <string>

#include "app/version.h"

namespace app {

// The program's name in full- and half-block characters, 4 rows of 39 columns.
extern const std::array<std::string, 4> kTitleLogo;
// The program's name in full blocks with a light-shade shadow, 7 rows of 57 columns.
extern const std::array<std::string, 7> kExitLogo;

// A UTF-8 text of code-page-437 characters as the bytes the console prints.
std::string cp437(const std::string& utf8);

inline const std::string kVersion = "v" + std::string(kVersionNumber);
inline const std::string kBannerLine = "Kaligron  " + kVersion;

}  // namespace app
