#include "output/existing_file_question.h"

#include "console/edit_field.h"
#include "console/layout.h"
#include "console/prompt_text.h"

namespace output {

ExistingFileAnswer askExistingFile(console::Console& console, const console::Palette& palette,
                                   console::EditModes& modes, const std::string& name) {
  console.setColors(palette.bodyColors);
  console.placeCursor(18, 2);
  console.printLine(console::blanks(77));
  console.placeCursor(20, 2);
  console.printLine(console::blanks(77));

  const std::string first = "<A>ppend to ";
  const std::string second = " " + name + " ";
  const std::string third = "   <O>verwrite   <N>ew file  [   ]";
  const int total = static_cast<int>(first.size() + second.size() + third.size());
  const int column = console::centredColumn(total);
  const int answerColumn = column + total - 3;
  const int beforeThird = column + static_cast<int>(first.size() + second.size());
  console.placeCursor(18, column);
  console.printText(first);
  console.setColors(console::kReverseColors);
  console.printText(second);
  console.setColors(palette.bodyColors);
  console.printText(third);

  console::markKeys(
      console, palette,
      {{18, column + 1, "A"}, {18, beforeThird + 4, "O"}, {18, beforeThird + 18, "N"}});
  console.placeCursor(18, answerColumn);

  // Enter on an empty answer asks again.
  static constexpr int kEndKeys[] = {console::ascii::esc, console::ascii::enter};
  console::EditResult field;
  do {
    field = console::EditField(console, modes, field.text, answerColumn, answerColumn,
                               {.endKeys = kEndKeys});
  } while (field.key == console::ascii::enter && field.text.empty());
  const std::string answer = console::upperCased(field.text);

  console.setColors(palette.bodyColors);
  console.placeCursor(18, 2, console::Visibility::hidden);
  console.printLine(console::blanks(76));
  console.placeCursor(20, 2);
  console.printLine(console::blanks(78));

  if (answer.empty() || field.key == console::ascii::esc) return ExistingFileAnswer::cancel;
  if (answer == "A") return ExistingFileAnswer::append;
  if (answer == "O") return ExistingFileAnswer::overwrite;
  return ExistingFileAnswer::newFile;
}

}  // namespace output
