// The command line's options for a FIGfont: FIGlet's own (-W -k -s -S -o -m N, -p, -x,
// -d DIR) and their long forms, FIGlet's -L, -R and -X as long forms only (-L is the list
// here). Kept apart from the options of the sets; -c, -l, -r and -t, which the sets take too,
// are parsed with theirs and set the justification and terminalWidth here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "figfont/layout.h"

namespace cli {

struct FigfontChoice {
  std::optional<std::string> font;   // -f's value when it names no set
  std::string fontOption = "-f";     // -f or --font, as typed
  std::vector<std::string> folders;  // -d, searched first, in order
  figfont::LayoutSettings layout;
  bool terminalWidth = false;  // -t: FIGlet's terminal width, not the sets'
  std::string firstOption;     // the first layout option as typed (not -d), to refuse it for a set
};

// Takes `name` ("-k", "--kerning", ...) when it is one of these options; `value` fetches the
// option's value (and throws UsageError when there is none). Throws UsageError for a bad value.
bool takeFigfontOption(const std::string& name, const std::function<std::string()>& value,
                       FigfontChoice& choice);

// The short letters among them that take a value.
bool figfontLetterTakesValue(char letter);
bool isFigfontLetter(char letter);

}  // namespace cli
