#include "output/viewer.h"

#include "console/edit_field.h"
#include "console/layout.h"
#include "console/prompt_text.h"
#include "output/fault_message.h"
#include "output/view_display.h"
#include "output/view_file.h"

namespace output {
namespace {

using console::Visibility;

void clearPromptRow(console::Console& console) {
  console.placeCursor(18, 2);
  console.printLine(console::blanks(77));
}

void showMissingFile(console::Console& console, const console::Palette& palette) {
  console.beep();
  clearPromptRow(console);
  console.placeCursor(18, 26, Visibility::shown);
  console.printText("File does not exist, press <Esc> ");
  const int column = console.cursorColumn();
  console::markKeys(console, palette, {{18, 54, "Esc"}});
  console.placeCursor(18, column);
  waitForEsc(console);
  console.hideCursor();
}

void showEmptyFile(console::Console& console) {
  console.beep();
  clearPromptRow(console);
  console.placeCursor(18, 20, Visibility::shown);
  console.printText("File has no data (0 length), press <Esc> ");
  waitForEsc(console);
  console.hideCursor();
}

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

state::KeepMenuScreen viewWorkingFile(console::Console& console, const console::Palette& palette,
                                      console::EditModes& modes, WorkingFile& workingFile) {
  std::string name = workingFile.name;
  for (;;) {
    console.setColors(palette.bodyColors);
    console.placeCursor(18, 2);
    console.printLine(console::blanks(78));
    console.placeCursor(18, 22);
    console.printText("Enter filename to view: ");
    console.setColors(console::kReverseColors);
    console.placeCursor(18, 45);
    console.printLine(console::blanks(14));
    console.placeCursor(18, 46);
    static constexpr int kEndKeys[] = {console::ascii::enter, console::ascii::esc};
    const console::EditResult field =
        console::EditField(console, modes, name, 46, 57, {.endKeys = kEndKeys});
    console.setColors(palette.bodyColors);
    name = console::upperCased(field.text);

    if (name.empty() || field.key == console::ascii::esc) {
      clearPromptRow(console);
      return state::KeepMenuScreen::keep;
    }
    const auto path = findViewFile(name);
    if (!path) {
      showMissingFile(console, palette);
      continue;
    }
    workingFile.name = name;
    workingFile.path = path->lexically_normal().string();
    const std::int32_t lineCount = countLines(*path, console);
    if (lineCount == 0) {
      showEmptyFile(console);
      continue;
    }
    if (endsWith(name, ".ANS")) {
      showAnsiFile(console, name, *path);
    } else {
      showPlainFile(console, palette, name, *path, lineCount);
    }
    return state::KeepMenuScreen::redraw;
  }
}

}  // namespace output
