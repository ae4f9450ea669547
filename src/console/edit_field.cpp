#include "console/edit_field.h"

#include <algorithm>

namespace console {
namespace {

constexpr int kEnter = 13, kBackspace = 8;

void useOverwriteShape(Console& console, const EditModes& modes) {
  console.setCursorShape(modes.cursorBottomLine - 1, modes.cursorBottomLine);
}

void useInsertShape(Console& console, const EditModes& modes) {
  console.setCursorShape(modes.cursorBottomLine / 2, modes.cursorBottomLine);
}

// Removes the character at position (1-based); a blank enters at the end.
void deleteAt(std::string& buffer, int position) {
  buffer.erase(static_cast<std::size_t>(position - 1), 1);
  buffer += ' ';
}

}  // namespace

EditResult EditField(Console& console, EditModes& modes, const std::string& text, int firstCol,
                     int lastCol) {
  const int width = std::max(1, lastCol - firstCol + 1);
  const int row = console.cursorRow();
  useOverwriteShape(console, modes);

  std::string buffer = text.substr(0, static_cast<std::size_t>(width));
  buffer.resize(static_cast<std::size_t>(width), ' ');
  int position = std::clamp(console.cursorColumn() - firstCol + 1, 1, width);
  console.placeCursor(row, firstCol);
  console.printText(buffer);

  auto redrawFrom = [&](int from) {
    console.hideCursor();
    console.placeCursor(row, firstCol + from - 1);
    console.printText(std::string_view(buffer).substr(static_cast<std::size_t>(from - 1)));
  };

  int key = 0;
  int endColumn = firstCol;
  for (;;) {
    console.placeCursor(row, firstCol + position - 1, Visibility::shown);
    const Key pressed = console.nextKey();
    key = keyCode(pressed);
    if (modes.lettersOnlyMode && key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    endColumn = firstCol + position - 1;

    if (modes.centerMode && key <= -120 && key >= -126) {
      modes.centerLine = -key - 119;
      key = kEnter;
      break;
    }

    if (key == kBackspace) {
      --position;
      if (position < 1) {
        endColumn = firstCol - 1;
        break;
      }
      if (modes.insertMode) {
        deleteAt(buffer, position);
      } else {
        buffer[static_cast<std::size_t>(position - 1)] = ' ';
      }
      redrawFrom(position);
      continue;
    }
    if (key >= 32 && key <= 254) {
      const bool letterOrBlank = key == ' ' || (key >= 'A' && key <= 'Z');
      if (modes.lettersOnlyMode && !letterOrBlank) continue;
      const char ch = static_cast<char>(key);
      if (modes.insertMode) {
        buffer.insert(static_cast<std::size_t>(position - 1), 1, ch);
        buffer.pop_back();
        redrawFrom(position);
      } else {
        buffer[static_cast<std::size_t>(position - 1)] = ch;
        redrawFrom(position);
      }
      ++position;
      if (position > width) {
        endColumn = lastCol + 1;
        break;
      }
      continue;
    }
    switch (key) {
      case -scan::left:
        if (--position < 1) break;
        continue;
      case -scan::right:
        if (++position > width) {
          endColumn = lastCol;
          break;
        }
        continue;
      case -scan::home:
        position = 1;
        continue;
      case -scan::end: {
        const auto lastNonBlank = buffer.find_last_not_of(' ');
        position = lastNonBlank == std::string::npos
                       ? 1
                       : std::min(width, static_cast<int>(lastNonBlank) + 2);
        continue;
      }
      case -scan::ins:
        modes.insertMode = !modes.insertMode;
        if (modes.insertMode) {
          useInsertShape(console, modes);
        } else {
          useOverwriteShape(console, modes);
        }
        continue;
      case -scan::del:
        deleteAt(buffer, position);
        redrawFrom(position);
        continue;
      default:
        break;  // Enter, Esc, Up, Down and every key the field does not handle end it
    }
    break;
  }

  console.hideCursor();
  useOverwriteShape(console, modes);
  console.placeCursor(row, std::clamp(endColumn, 1, kColumns));
  const auto lastNonBlank = buffer.find_last_not_of(' ');
  buffer.erase(lastNonBlank == std::string::npos ? 0 : lastNonBlank + 1);
  return EditResult{buffer, key};
}

}  // namespace console
