// The line-edit field: the one routine through which the program takes typed input.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/console.h"

namespace console {

// The field's lasting mode: Ins turns it over, and it stays so for the next field of the run.
struct EditModes {
  bool insertMode = false;
};

// A printable key (32-254) as the field stores it, or 0 when the field refuses it.
using CharacterFilter = int (*)(int character);

// The text entry's filter: A-Z and the blank, with a-z taken as capitals.
int capitalsAndBlank(int character);

// What ends a field and what it takes; each screen gives its own.
struct FieldRules {
  // The KeyCodes that end the field; any other key it does not edit with is passed over.
  // Empty: every such key ends it.
  std::span<const int> endKeys;
  CharacterFilter filter = nullptr;  // none: every printable key as typed
  // The extended keys with scan codes firstShortcut..lastShortcut end the field as Enter
  // does (Alt-1 ... Alt-7 at the Center/Tab prompt); 0: none.
  std::uint8_t firstShortcut = 0;
  std::uint8_t lastShortcut = 0;
};

struct EditResult {
  std::string text;  // the buffer without trailing blanks
  int key = 0;       // the KeyCode that ended the field
  int shortcut = 0;  // 1 for firstShortcut, and so on; 0 when no shortcut ended it
};

// Edits columns firstCol..lastCol of the cursor's row, starting at the cursor's column. A
// function, though its name is written like a type's: it keeps the name the input routine has
// always had.
EditResult EditField(Console& console, EditModes& modes, const std::string& text, int firstCol,
                     int lastCol, const FieldRules& rules = {});

}  // namespace console
