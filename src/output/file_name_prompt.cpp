#include "output/file_name_prompt.h"

#include <algorithm>

#include "console/edit_field.h"
#include "console/layout.h"
#include "console/prompt_text.h"
#include "output/fault_message.h"

namespace output {
namespace {

constexpr std::string_view kAllowed = "$#&@!%()-_{}^'ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr std::string_view kPrompt = "Enter filename to save as: ";
constexpr int kFieldWidth = 10;

void showInvalidName(console::Console& console, const console::Palette& palette) {
  console.beep();
  console.placeCursor(20, 19);
  console.printText("Invalid character(s) in filename, Press <Esc> ");
  console::markKeys(console, palette, {{20, 60, "Esc"}});
  console.placeCursor(20, 65, console::Visibility::shown);
  waitForEsc(console);
  console.placeCursor(20, 19, console::Visibility::hidden);
  console.printLine(console::blanks(50));
}

}  // namespace

bool fileNameInvalid(const std::string& name) {
  return name.find_first_not_of(kAllowed) != std::string::npos;
}

bool plainFileName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return !name.empty() && !fileNameInvalid(name);
  return dot > 0 && !fileNameInvalid(name.substr(0, dot)) && !fileNameInvalid(name.substr(dot + 1));
}

std::optional<std::string> askFileName(console::Console& console, const console::Palette& palette,
                                       console::EditModes& modes, OutputFormat format) {
  for (;;) {
    console.placeCursor(18, 20, console::Visibility::shown);
    const int promptColumn =
        console::evenRoundedHalf(80 - kFieldWidth - static_cast<int>(kPrompt.size()));
    console.placeCursor(18, promptColumn);
    console.printText(kPrompt);
    console.setColors(console::kReverseColors);
    console.placeCursor(18, 49);
    console.printText(console::blanks(kFieldWidth));
    console.setColors(palette.keyColors);
    console.printLine(extensionOf(format));
    console.setColors(console::kReverseColors);
    console.placeCursor(18, 50);

    static constexpr int kEndKeys[] = {console::ascii::enter, console::ascii::esc};
    const console::EditResult field =
        console::EditField(console, modes, "", 50, 57, {.endKeys = kEndKeys});
    console.setColors(palette.bodyColors);
    std::string name = console::upperCased(field.text);
    if (name.empty() || field.key == console::ascii::esc) return std::nullopt;

    name.resize(std::min(name.size(), name.find('.')));
    if (name.empty()) continue;
    if (fileNameInvalid(name)) {
      showInvalidName(console, palette);
      continue;
    }
    return name + std::string(extensionOf(format));
  }
}

}  // namespace output
