#include "output/existing_file_question.h"

#include "console/edit_field.h"
#include "console/layout.h"

namespace output {

void askExistingFile(console::Console& console, state::ProgramState& st, const std::string& name,
                     const std::string& path, WriteMode& writeMode, bool& cancelled,
                     OutputFile& file) {
  const state::Palette& palette = st.palette;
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
  console.setColors(0, 7);
  console.printText(second);
  console.setColors(palette.bodyColors);
  console.printText(third);

  console.setColors(palette.keyColors);
  console.placeCursor(18, column + 1);
  console.printLine("A");
  console.placeCursor(18, beforeThird + 4);
  console.printLine("O");
  console.placeCursor(18, beforeThird + 18);
  console.printLine("N");
  console.setColors(palette.bodyColors);
  console.placeCursor(18, answerColumn);

  // Enter on an empty answer asks again.
  static constexpr int kEndKeys[] = {console::ascii::esc, console::ascii::enter};
  console::EditResult field;
  do {
    field = console::EditField(console, st.editModes, field.text, answerColumn, answerColumn,
                               {.endKeys = kEndKeys});
  } while (field.key == console::ascii::enter && field.text.empty());
  const std::string answer = console::upperCased(field.text);

  console.setColors(palette.bodyColors);
  console.placeCursor(18, 2, console::Visibility::hidden);
  console.printLine(console::blanks(76));
  console.placeCursor(20, 2);
  console.printLine(console::blanks(78));

  if (answer.empty() || field.key == console::ascii::esc) {
    cancelled = true;
  } else if (answer == "A") {
    file.openForAppend(path);
    writeMode = WriteMode::append;
  } else if (answer == "O") {
    file.openForOutput(path);
    writeMode = WriteMode::overwrite;
  } else if (answer == "N") {
    writeMode = WriteMode::newFile;
  }
}

}  // namespace output
