// The rules the program relies on in every set it ships. The loader refuses only what no
// screen can draw (drawable_set.h); the builder refuses to write a set that breaks any of these.
#pragma once

#include <string>
#include <vector>

#include "state/character_set.h"

namespace fontkit {

// Every rule the set breaks, as a sentence; empty when the set is sound.
std::vector<std::string> ruleProblems(const state::CharacterSet& set);

}  // namespace fontkit
