#include "cli/show_screen.h"

#include "console/colors.h"
#include "console/cp437.h"

namespace cli {
namespace {

bool shows(const console::Cell& cell) {
  return cell.ch != ' ' || cell.background != 0;
}

const console::Cell kPlain{};

// The SGR for a cell's colours, whole, so that no state carries over from the one before.
void appendColours(std::string& out, const console::Cell& cell) {
  out += "\x1b[0;";
  if (cell.blink) out += "5;";
  const int foreground = console::swapRedAndBlue(cell.foreground & 7);
  out += std::to_string(cell.foreground >= 8 ? 90 + foreground : 30 + foreground);
  out += ';';
  out += std::to_string(40 + console::swapRedAndBlue(cell.background & 7));
  out += 'm';
}

bool sameColours(const console::Cell& a, const console::Cell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

}  // namespace

ShowScreen::ShowScreen(int width, bool colours, OutputSink& out)
    : width_(width),
      colours_(colours),
      out_(out),
      rows_(console::kRows, std::vector<console::Cell>(static_cast<std::size_t>(width))) {
  for (int code = 0; code < 256; ++code) {
    console::appendUtf8(utf8_[static_cast<std::size_t>(code)],
                        console::cp437ToUnicode(static_cast<std::uint8_t>(code)));
  }
}

std::vector<console::Cell>& ShowScreen::rowAt(int row) {
  return rows_[static_cast<std::size_t>((top_ + row - 1) % console::kRows)];
}

console::Cell& ShowScreen::at(int row, int column) {
  return rowAt(row)[static_cast<std::size_t>(column - 1)];
}

void ShowScreen::scrollUp(console::Cell blank) {
  std::vector<console::Cell>& first = rowAt(1);
  emit(first);
  first.assign(first.size(), blank);
  top_ = (top_ + 1) % console::kRows;
}

void ShowScreen::finish() {
  int last = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    for (const console::Cell& cell : rowAt(row)) {
      if (shows(cell)) {
        last = row;
        break;
      }
    }
  }
  for (int row = 1; row <= last; ++row) emit(rowAt(row));
}

// A row without its trailing blanks on black; blank rows wait for a row that shows something,
// so that the output never ends in them.
void ShowScreen::emit(const std::vector<console::Cell>& row) {
  std::size_t end = row.size();
  while (end > 0 && !shows(row[end - 1])) --end;
  if (end == 0) {
    ++blankRows_;
    return;
  }
  emitBlankRows();
  std::string line;
  line.reserve(end * 4 + 32);
  console::Cell current = kPlain;
  for (std::size_t i = 0; i < end; ++i) {
    const console::Cell& cell = row[i];
    // A blank on black shows the same in any foreground.
    if (colours_ && !sameColours(cell, current) &&
        !(cell.ch == ' ' && cell.background == current.background && !cell.blink)) {
      appendColours(line, cell);
      current = cell;
    }
    line += utf8_[cell.ch];
  }
  if (!sameColours(current, kPlain)) line += "\x1b[0m";
  line += '\n';
  out_.write(line);
}

void ShowScreen::emitBlankRows() {
  for (; blankRows_ > 0; --blankRows_) out_.put('\n');
}

}  // namespace cli
