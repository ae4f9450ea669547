#include "output/view_display.h"

#include <algorithm>

#include "console/ansi_console.h"
#include "console/layout.h"
#include "output/view_file.h"

namespace output {
namespace {

using console::Visibility;

// keyNumber values, where "I" and "Q" are those of PgUp and PgDn.
constexpr int kEnter = console::ascii::enter, kEsc = console::ascii::esc,
              kPgUp = console::scan::pgUp, kPgDn = console::scan::pgDn;
constexpr int kPageLines = 23;

// Prints a line as printLine prints it, though it comes in pieces: its first bytes wait until
// they show whether the line fits the rest of the row, and after that it goes on as it comes.
class LinePrinter {
 public:
  explicit LinePrinter(console::Console& console) : console_(console) {}
  void add(std::string_view piece) {
    if (begun_) return console_.printContinued(piece);
    const std::size_t wanted = console::Console::kLongText - head_.size();
    head_.append(piece.substr(0, wanted));
    if (head_.size() < console::Console::kLongText) return;
    console_.printText(head_);  // as long as the whole line would take
    console_.printContinued(piece.substr(wanted));
    begun_ = true;
  }
  void end() {
    if (begun_) {
      console_.lineEnd();
    } else {
      console_.printLine(head_);
    }
    head_.clear();
    begun_ = false;
  }

 private:
  console::Console& console_;
  std::string head_;
  bool begun_ = false;
};

int waitForOneOf(console::Console& console, std::initializer_list<int> numbers) {
  for (;;) {
    const int number = console.waitKey().number;
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return number;
  }
}

void showStatusLine(console::Console& console, const std::string& name) {
  console.setColors(console::kReverseColors);
  console.placeCursor(25, 1);
  console.printText(console::blanks(80));
  console.placeCursor(25, 3);
  console.printText(name);
}

void showLineCount(console::Console& console, std::int32_t lineCount) {
  // Counts of a million lines and more start further left, so "lines" still fits.
  const int width = static_cast<int>(std::to_string(lineCount).size()) + 2 + 5;
  console.placeCursor(25, std::min(68, 81 - width));
  console.printNumber(lineCount);
  console.printText("lines");
}

}  // namespace

void showPlainFile(console::Console& console, const console::Palette& palette,
                   const std::string& name, const std::filesystem::path& path,
                   std::int32_t lineCount) {
  for (;;) {
    showStatusLine(console, name);
    showLineCount(console, lineCount);
    console.placeCursor(1, 1);
    console.setColors(console::kPlainColors);
    console.clearTextArea();

    int pageCounter = 1;
    bool prompted = false;
    bool stopped = false;
    {
      const state::OpenFile file = openForReading(path);
      LineReader reader(file.get(), false, console);
      LinePrinter line(console);
      while (const auto piece = reader.next()) {
        line.add(piece->text);
        if (!piece->endsLine) continue;
        line.end();
        if (++pageCounter <= kPageLines) continue;
        prompted = true;
        const int row = console.cursorRow();
        console.setColors(console::kReverseColors);
        console.placeCursor(25, 33, Visibility::shown);
        console.printText("<PgDn>  <Esc> ");
        const int key = waitForOneOf(console, {kEsc, kPgDn});
        console.placeCursor(row, 1, Visibility::hidden);
        pageCounter = 1;
        console.setColors(console::kPlainColors);
        if (key == kEsc) {
          stopped = true;
          break;
        }
      }
    }
    if (stopped) return;

    console.setColors(console::kReverseColors);
    if (prompted) {
      console.placeCursor(25, 33, Visibility::shown);
      console.printText("<PgUp>  <Esc> ");
    } else {
      console.placeCursor(25, 37, Visibility::shown);
      console.printText("<Esc> ");
    }
    const int key = waitForOneOf(console, {kEsc, kEnter, kPgUp});
    console.setColors(palette.bodyColors);
    if (key != kPgUp) {
      console.hideCursor();
      return;
    }
  }
}

void showAnsiFile(console::Console& console, const std::string& name,
                  const std::filesystem::path& path) {
  for (;;) {
    console.setColors(console::kPlainColors);
    console.clearScreen();
    {
      console::AnsiConsole stream(console);
      const state::OpenFile file = openForReading(path);
      LineReader reader(file.get(), true, console);
      while (const auto piece = reader.next()) {
        stream.write(piece->text);
        if (piece->endsLine) stream.write("\r\n");
      }
    }
    showStatusLine(console, name);
    console.placeCursor(25, 33, Visibility::shown);
    console.printText("<PgUp>  <Esc> ");
    const int key = waitForOneOf(console, {kEsc, kPgUp, kEnter});
    console.setColors(console::kPlainColors);
    if (key != kPgUp) {
      console.hideCursor();
      return;
    }
  }
}

}  // namespace output
