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

// The most bytes one cell takes: its character in UTF-8 (4 at most) and "ESC[0;5;9N;4Nm".
constexpr std::size_t kMostPerCell = 4 + 13;
constexpr std::string_view kReset = "\x1b[0m";

// The SGR for a cell's colours, whole, so that no state carries over from the one before.
char* putColours(char* out, const console::Cell& cell, bool iceColours) {
  const auto put = [&](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
  put(cell.blink && !iceColours ? "\x1b[0;5;" : "\x1b[0;");
  put(cell.foreground >= 8 ? "9" : "3");
  *out++ = static_cast<char>('0' + console::swapRedAndBlue(cell.foreground & 7));
  put(cell.blink && iceColours ? ";10" : ";4");
  *out++ = static_cast<char>('0' + console::swapRedAndBlue(cell.background & 7));
  *out++ = 'm';
  return out;
}

bool sameColours(const console::Cell& a, const console::Cell& b) {
  return a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

}  // namespace

ShowScreen::ShowScreen(int width, bool colours, OutputSink& out, bool iceColours)
    : width_(width),
      colours_(colours),
      iceColours_(iceColours),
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
  // Room for the worst row, kept from row to row; written through a pointer, as this is the
  // loop every byte of a long file passes.
  line_.resize(end * kMostPerCell + kReset.size() + 1);
  char* const start = line_.data();
  char* out = start;
  console::Cell current = kPlain;
  for (std::size_t i = 0; i < end; ++i) {
    const console::Cell& cell = row[i];
    // A blank shows the same in any foreground (blinking can be a bright background).
    if (colours_ && !sameColours(cell, current) &&
        !(cell.ch == ' ' && cell.background == current.background && cell.blink == current.blink)) {
      out = putColours(out, cell, iceColours_);
      current = cell;
    }
    const Utf8Char& glyph = utf8_[cell.ch];
    out = std::copy_n(glyph.bytes.data(), glyph.bytes.size(), out) -
          (glyph.bytes.size() - glyph.length);
  }
  if (!sameColours(current, kPlain)) out = std::copy(kReset.begin(), kReset.end(), out);
  *out++ = '\n';
  out_.write(std::string_view(start, static_cast<std::size_t>(out - start)));
}

void ShowScreen::emitBlankRows() {
  for (; blankRows_ > 0; --blankRows_) out_.put('\n');
}

}  // namespace cli
