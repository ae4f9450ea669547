#include "output/writer.h"

#include <algorithm>
#include <optional>

#include "console/layout.h"
#include "console/prompt_text.h"
#include "output/block_layout.h"
#include "output/color_picker.h"
#include "output/existing_file_question.h"
#include "output/fault_message.h"
#include "output/file_name_prompt.h"
#include "output/output_file.h"
#include "output/working_file_line.h"
#include "text/render.h"
#include "text/text_lines.h"

namespace output {
namespace {

using console::Visibility;
using state::KeepMenuScreen;

enum class WriteMode { newFile, append, overwrite };

bool hasText(const state::CharacterSet& set, const state::TextLayout& text) {
  for (int i = 1; i <= text::shownLineCount(set); ++i) {
    if (!text.lines(i).empty()) return true;
  }
  return false;
}

bool wantsOffer(const WorkingFile& workingFile, OutputFormat format) {
  if (workingFile.name.empty() || !plainFileName(workingFile.name)) return false;
  return format == OutputFormat::ansi ? workingFile.lastWriteExtension == ".ANS"
                                      : workingFile.lastWriteExtension.empty();
}

void showStatusLine(console::Console& console, const std::string& name, WriteMode mode) {
  const std::string label = mode == WriteMode::append      ? "Writing data (Append) to "
                            : mode == WriteMode::overwrite ? "Writing data (Overwrite) to "
                                                           : "Writing data to ";
  const std::string namePart = " " + name + " ";
  const int length = static_cast<int>(label.size() + namePart.size());
  const int column = console::centredColumn(length);
  console.setColors(console::kPlainColors);
  console.placeCursor(25, column);
  console.printText(label);
  console.setColors(console::kReverseColors);
  console.printText(namePart);
  console.setColors(console::kBlinkingColors);
  for (const int marker : {column - 3, column + length + 2}) {
    if (marker < 1 || marker > console::kColumns) continue;
    console.placeCursor(25, marker);
    console.printText("\xFE");
  }
}

// The prompts of one write on rows 18 and 20 of the main-menu screen, up to the open file.
class WritePrompts {
 public:
  WritePrompts(console::Console& console, const console::Palette& palette,
               console::EditModes& modes)
      : console_(console), palette_(palette), modes_(modes) {}

  void showNoText() {
    console_.placeCursor(18, 26, Visibility::shown);
    console_.beep();
    console_.printText("No text to write, press <Esc> ");
    console_.setColors(palette_.keyColors);
    console_.placeCursor(18, 51);
    console_.printLine("Esc");
    console_.setColors(palette_.bodyColors);
    console_.placeCursor(18, 56);
    waitForEsc(console_);
    console_.placeCursor(18, 26, Visibility::hidden);
    console_.printLine(console::blanks(35));
  }

  // Empty when the user left with Esc.
  std::optional<OutputFormat> askFormat() {
    console_.placeCursor(18, 20, Visibility::shown);
    console_.printText("Save as format for <T>hedraw   <A>scii text ");
    console::markKeys(console_, palette_, {{18, 40, "T"}, {18, 52, "A"}});
    console_.placeCursor(18, 64);
    std::optional<OutputFormat> format;
    for (;;) {
      const console::KeyPress key = console_.waitKey();
      if (key.number == console::ascii::esc) break;
      if (key.text == "T") format = OutputFormat::ansi;
      if (key.text == "A") format = OutputFormat::ascii;
      if (format) break;
    }
    console_.placeCursor(18, 2, Visibility::hidden);
    console_.printLine(console::blanks(77));
    return format;
  }

  // The file the user chooses, opened; nothing when the write is cancelled or the file cannot
  // be opened, which is told on the menu. The working file becomes a newly named file.
  std::optional<WriteMode> openTarget(OutputFormat format, WorkingFile& workingFile,
                                      OutputFile& file) {
    if (wantsOffer(workingFile, format)) {
      const std::string& path = workingFile.path.empty() ? workingFile.name : workingFile.path;
      const FileIdentity asked = identify(path);
      const ExistingFileAnswer answer =
          askExistingFile(console_, palette_, modes_, workingFile.name);
      if (answer != ExistingFileAnswer::newFile) return open(answer, path, asked, file);
    }
    for (;;) {
      const std::optional<std::string> name = askFileName(console_, palette_, modes_, format);
      if (!name) return cancel();
      std::optional<WriteMode> mode = WriteMode::newFile;
      if (const FileIdentity asked = identify(*name); asked.exists) {
        const ExistingFileAnswer answer = askExistingFile(console_, palette_, modes_, *name);
        if (answer == ExistingFileAnswer::newFile) continue;
        mode = open(answer, *name, asked, file);
        if (!mode) return mode;
      }
      const WorkingFile previous = workingFile;
      workingFile.name = workingFile.path = *name;
      showWorkingFileLine(console_, palette_, workingFile.name);
      if (mode == WriteMode::newFile && !file.create(workingFile.name)) {
        // No file by that name: the working file stays what it was.
        workingFile = previous;
        showWorkingFileLine(console_, palette_, workingFile.name);
        return endBeforeRender(*file.fault());
      }
      return mode;
    }
  }

  std::nullopt_t cancel() {
    console_.setColors(palette_.bodyColors);
    console_.placeCursor(18, 2, Visibility::hidden);
    console_.printLine(console::blanks(77));
    console_.placeCursor(20, 2);
    console_.printLine(console::blanks(78));
    return std::nullopt;
  }

 private:
  // The existing file opened as the answer asks: the one the question was about.
  std::optional<WriteMode> open(ExistingFileAnswer answer, const std::string& path,
                                const FileIdentity& asked, OutputFile& file) {
    if (answer == ExistingFileAnswer::cancel) return cancel();
    const bool append = answer == ExistingFileAnswer::append;
    if (append ? !file.openForAppend(path, asked) : !file.openForOutput(path, asked)) {
      return endBeforeRender(*file.fault());
    }
    return append ? WriteMode::append : WriteMode::overwrite;
  }

  // The main screen is still there; the file could not be opened.
  std::nullopt_t endBeforeRender(const FileFault& fault) {
    showFaultOnMenu(console_, palette_, fault);
    return cancel();
  }

  console::Console& console_;
  const console::Palette& palette_;
  console::EditModes& modes_;
};

void showLongLineAbort(console::Console& console) {
  console.beep();
  console.placeCursor(25, 1, Visibility::shown);
  console.printText(
      "File Write aborted, Long line(s), edit/adjust text.              Press <Esc> ");
  waitForEsc(console);
}

}  // namespace

KeepMenuScreen writeTextToFile(console::Console& console, const console::Palette& palette,
                               console::EditModes& modes, bool colorDisplay,
                               const charset::GlyphLookup& glyphs, const state::TextLayout& text,
                               OutputColors& colors, WorkingFile& workingFile) {
  const state::CharacterSet& set = glyphs.set();
  const WorkingFile previous = workingFile;
  console.setColors(palette.bodyColors);
  WritePrompts prompts(console, palette, modes);
  if (!hasText(set, text)) {
    prompts.showNoText();
    return KeepMenuScreen::keep;
  }
  const std::optional<OutputFormat> format = prompts.askFormat();
  if (!format) {
    prompts.cancel();
    return KeepMenuScreen::keep;
  }
  std::string ansiPrefix;
  if (*format == OutputFormat::ansi && colorDisplay) {
    ansiPrefix = chooseOutputColors(console, palette, colors, glyphs, text);
  }
  OutputFile file;
  const std::optional<WriteMode> mode = prompts.openTarget(*format, workingFile, file);
  if (!mode) return KeepMenuScreen::keep;

  if (text::renderText(console, glyphs, text, text::RenderMode::silent)) {
    file.close();
    showLongLineAbort(console);
  } else {
    showStatusLine(console, workingFile.name, *mode);
    const std::vector<std::string> rows = readScreenRows(console);
    const std::string block = blockBytes(*format, ansiPrefix, rows);
    if (file.writeBlock(block, blockLines(ansiPrefix, rows)) && file.close()) {
      workingFile.lastWriteExtension = *format == OutputFormat::ansi ? ".ANS" : "";
    } else {
      // A file made for this write goes again, and so does its name as the working file.
      if (file.created()) {
        file.discardCreated();
        workingFile = previous;
      }
      showFaultOnPicture(console, *file.fault());
    }
  }
  console.setColors(palette.bodyColors);
  return KeepMenuScreen::redraw;
}

}  // namespace output
