#include "cli/show_screen.h"

#include <algorithm>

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
      cells_(static_cast<std::size_t>(console::kRows * width)) {
  for (int code = 0; code < 256; ++code) {
    std::string bytes;
    console::appendUtf8(bytes, console::cp437ToUnicode(static_cast<std::uint8_t>(code)));
    Utf8Char& entry = utf8_[static_cast<std::size_t>(code)];
    entry.length = bytes.copy(entry.bytes.data(), entry.bytes.size());
  }
}

void ShowScreen::scrollUp(console::Cell blank) {
  console::Cell* first = rowAt(1);
  emit(first);
  std::fill(first, first + width_, blank);
  top_ = top_ + 1 == console::kRows ? 0 : top_ + 1;
}

void ShowScreen::finish() {
  int last = 0;
  for (int row = 1; row <= console::kRows; ++row) {
    const console::Cell* cells = rowAt(row);
    if (std::any_of(cells, cells + width_, shows)) last = row;
  }
  for (int row = 1; row <= last; ++row) emit(rowAt(row));
}

// A row without its trailing blanks on black; blank rows wait for a row that shows something,
// so that the output never ends in them.
void ShowScreen::emit(const console::Cell* row) {
  auto end = static_cast<std::size_t>(width_);
  while (end > 0 && !shows(row[end - 1])) --end;
  if (end == 0) {
    ++blankRows_;
    return;
  }
  emitBlankRows();
  std::string& line = line_;  // keeps its memory from row to row
  line.clear();
  console::Cell current = kPlain;
  for (std::size_t i = 0; i < end; ++i) {
    const console::Cell& cell = row[i];
    // A blank on black shows the same in any foreground.
    if (colours_ && !sameColours(cell, current) &&
        !(cell.ch == ' ' && cell.background == current.background && !cell.blink)) {
      appendColours(line, cell);
      current = cell;
    }
    const Utf8Char& glyph = utf8_[cell.ch];
    line.append(glyph.bytes.data(), glyph.length);
  }
  if (!sameColours(current, kPlain)) line += "\x1b[0m";
  line += '\n';
  out_.write(line);
}

void ShowScreen::emitBlankRows() {
  for (; blankRows_ > 0; --blankRows_) out_.put('\n');
}

}  // namespace cli
