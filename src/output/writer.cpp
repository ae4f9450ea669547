#include "output/writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "console/layout.h"
#include "output/block_layout.h"
#include "output/color_picker.h"
#include "output/existing_file_question.h"
#include "output/fault_message.h"
#include "output/file_name_prompt.h"
#include "output/output_file.h"
#include "output/working_file_line.h"
#include "text/render.h"

namespace output {
namespace {

using console::Visibility;

// A link is there by its own name, whether its target is or not.
bool fileExists(const std::string& name) {
  struct stat facts {};
  return ::lstat(name.c_str(), &facts) == 0;
}

bool hasText(const state::ProgramState& st) {
  const int lines = std::min<int>(st.characterSet.maxLinesPerScreen, state::kMaxTextLines);
  for (int i = 1; i <= lines; ++i) {
    if (!st.textLines(i).empty()) return true;
  }
  return false;
}

void showNoText(console::Console& console, const state::ProgramState& st) {
  console.placeCursor(18, 26, Visibility::shown);
  console.beep();
  console.printText("No text to write, press <Esc> ");
  console.setColors(st.palette.keyColors);
  console.placeCursor(18, 51);
  console.printLine("Esc");
  console.setColors(st.palette.bodyColors);
  console.placeCursor(18, 56);
  waitForEsc(console);
  console.placeCursor(18, 26, Visibility::hidden);
  console.printLine(console::blanks(35));
}

// Empty when the user left with Esc.
std::optional<OutputFormat> askFormat(console::Console& console, const state::ProgramState& st) {
  console.placeCursor(18, 20, Visibility::shown);
  console.printText("Save as format for <T>hedraw   <A>scii text ");
  console.setColors(st.palette.keyColors);
  console.placeCursor(18, 40);
  console.printLine("T");
  console.placeCursor(18, 52);
  console.printLine("A");
  console.setColors(st.palette.bodyColors);
  console.placeCursor(18, 64);
  std::optional<OutputFormat> format;
  for (;;) {
    const console::KeyPress key = console.waitKey();
    if (key.number == console::ascii::esc) break;
    if (key.text == "T") format = OutputFormat::ansi;
    if (key.text == "A") format = OutputFormat::ascii;
    if (format) break;
  }
  console.placeCursor(18, 2, Visibility::hidden);
  console.printLine(console::blanks(77));
  return format;
}

void cancelWrite(console::Console& console, state::ProgramState& st) {
  console.setColors(st.palette.bodyColors);
  console.placeCursor(18, 2, Visibility::hidden);
  console.printLine(console::blanks(77));
  console.placeCursor(20, 2);
  console.printLine(console::blanks(78));
  st.ansiPrefix.clear();
  st.keepMenuScreen = -1;
}

// The picture is drawn; the file could not be written or closed.
void endAfterFault(console::Console& console, state::ProgramState& st, const FileFault& fault) {
  showFaultOnPicture(console, fault);
  console.setColors(st.palette.bodyColors);
  st.ansiPrefix.clear();
  st.keepMenuScreen = 0;
}

// The main screen is still there; the file could not be opened.
void endBeforeRender(console::Console& console, state::ProgramState& st, const FileFault& fault) {
  showFaultOnMenu(console, st, fault);
  cancelWrite(console, st);
}

bool wantsOffer(const state::ProgramState& st, OutputFormat format) {
  if (st.workingFile.empty() || !plainFileName(st.workingFile)) return false;
  return format == OutputFormat::ansi ? st.lastWriteExtension == ".ANS"
                                      : st.lastWriteExtension.empty();
}

void showStatusLine(console::Console& console, const std::string& name, WriteMode mode) {
  const std::string label = mode == WriteMode::append      ? "Writing data (Append) to "
                            : mode == WriteMode::overwrite ? "Writing data (Overwrite) to "
                                                           : "Writing data to ";
  const std::string namePart = " " + name + " ";
  const int length = static_cast<int>(label.size() + namePart.size());
  const int column = console::centredColumn(length);
  console.setColors(7, 0);
  console.placeCursor(25, column);
  console.printText(label);
  console.setColors(0, 7);
  console.printText(namePart);
  console.setColors(23, 0);
  for (const int marker : {column - 3, column + length + 2}) {
    if (marker < 1 || marker > console::kColumns) continue;
    console.placeCursor(25, marker);
    console.printText("\xFE");
  }
}

}  // namespace

void writeTextToFile(console::Console& console, state::ProgramState& st) {
  console.setColors(st.palette.bodyColors);
  st.keepMenuScreen = -1;
  if (!hasText(st)) {
    showNoText(console, st);
    return;
  }
  st.keepMenuScreen = 0;

  const std::optional<OutputFormat> format = askFormat(console, st);
  if (!format) return cancelWrite(console, st);
  if (*format == OutputFormat::ansi && st.colorDisplay) chooseOutputColors(console, st);

  WriteMode writeMode = WriteMode::newFile;
  bool cancelled = false;
  OutputFile file;
  if (wantsOffer(st, *format)) {
    const std::string& path = st.workingFilePath.empty() ? st.workingFile : st.workingFilePath;
    askExistingFile(console, st, st.workingFile, path, writeMode, cancelled, file);
    if (cancelled) return cancelWrite(console, st);
    if (file.fault()) return endBeforeRender(console, st, *file.fault());
  }
  if (writeMode == WriteMode::newFile) {
    for (;;) {
      const std::optional<std::string> name = askFileName(console, st, *format);
      if (!name) return cancelWrite(console, st);
      if (fileExists(*name)) {
        askExistingFile(console, st, *name, *name, writeMode, cancelled, file);
        if (cancelled) return cancelWrite(console, st);
        if (file.fault()) return endBeforeRender(console, st, *file.fault());
        if (writeMode == WriteMode::newFile) continue;
      }
      st.workingFile = st.workingFilePath = *name;
      showWorkingFileLine(console, st, st.workingFile);
      break;
    }
    if (writeMode == WriteMode::newFile && !file.create(st.workingFile)) {
      return endBeforeRender(console, st, *file.fault());
    }
  }

  text::renderText(console, st, text::RenderMode::silent);
  if (st.longLineFound) {
    file.close();
    console.beep();
    console.placeCursor(25, 1, Visibility::shown);
    console.printText(
        "File Write aborted, Long line(s), edit/adjust text.              Press <Esc> ");
    waitForEsc(console);
    console.setColors(st.palette.bodyColors);
    st.ansiPrefix.clear();
    return;
  }

  showStatusLine(console, st.workingFile, writeMode);
  const std::string block = blockBytes(*format, st.ansiPrefix, readScreenRows(console));
  if (!file.writeBlock(block) || !file.close()) return endAfterFault(console, st, *file.fault());
  st.lastWriteExtension = *format == OutputFormat::ansi ? ".ANS" : "";
  console.setColors(st.palette.bodyColors);
  st.ansiPrefix.clear();
  st.keepMenuScreen = 0;
}

}  // namespace output
