// The line-edit field: the one routine through which the program takes typed input.
#pragma once

#include <string>

#include "console/console.h"

namespace console {

// The program-wide flags of the field; they live in the program's state record.
struct EditModes {
  bool insertMode = false;       // kept from one field to the next for the whole run
  bool lettersOnlyMode = false;  // the text entry screen: A-Z and blank only
  bool centerMode = false;       // the Center/Tab prompt: Alt-1 ... Alt-7 end the field
  int centerLine = 0;            // 1-7 after Alt-n in centerMode
  int cursorBottomLine = 7;      // 7, or 12 on a monochrome display
};

struct EditResult {
  std::string text;  // the buffer without trailing blanks
  int key = 0;       // the KeyCode that ended the field
};

// Edits columns firstCol..lastCol of the cursor's row, starting at the cursor's column.
EditResult EditField(Console& console, EditModes& modes, const std::string& text, int firstCol,
                     int lastCol);

}  // namespace console
