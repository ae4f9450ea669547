// The user's text: up to seven lines and the offset of each, kept for the whole run.
#pragma once

#include <string>

#include "state/character_set.h"
#include "state/one_based.h"

namespace state {

struct TextLayout {
  OneBased<std::string, kMaxTextLines> lines;  // lines 1..7: capitals and blanks
  OneBased<int, kMaxTextLines> offsets;        // their offsets: whole columns, 0 or more
};

}  // namespace state
