#include "console/frame_writer.h"

#include <algorithm>

#include "console/cp437.h"

namespace console {
namespace {

constexpr int kCells = kRows * kColumns;

bool isBlank(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

int lookIndex(const Cell& cell) {
  return (cell.blink ? 128 : 0) | ((cell.background & 7) << 4) | (cell.foreground & 15);
}

void appendNumber(std::string& out, int n) {
  out.append(std::to_string(n));
}

// CSI n <final>, with the parameter left out when it is 1 (the default of every relative move).
std::string relative(int n, char final) {
  std::string s("\033[");
  if (n != 1) appendNumber(s, n);
  s.push_back(final);
  return s;
}

std::string absolute(int row, int column) {
  std::string s("\033[");
  if (row > 0 || column > 0) appendNumber(s, row + 1);
  if (column > 0) {
    s.push_back(';');
    appendNumber(s, column + 1);
  }
  s.push_back('H');
  return s;
}

int digits(int n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

}  // namespace

std::string repeatProbe() {
  return "\r\xE2\x94\x80\033[1b\033[6n";  // CR, U+2500, REP 1, DSR 6
}

std::optional<bool> takeRepeatAnswer(std::string& input) {
  for (std::size_t start = input.find("\033["); start != std::string::npos;
       start = input.find("\033[", start + 1)) {
    std::size_t i = start + 2;
    auto number = [&]() {
      const std::size_t first = i;
      int value = 0;
      while (i < input.size() && input[i] >= '0' && input[i] <= '9' && i - first < 4) {
        value = value * 10 + (input[i] - '0');
        ++i;
      }
      return i > first ? value : -1;
    };
    if (number() < 1 || i >= input.size() || input[i] != ';') continue;
    ++i;
    const int column = number();
    if (column < 1 || i >= input.size() || input[i] != 'R') continue;
    input.erase(start, i + 1 - start);
    return column == 3;
  }
  return std::nullopt;
}

std::size_t unfinishedReport(std::string_view input) {
  const std::size_t start = input.rfind('\033');
  if (start == std::string_view::npos) return 0;
  std::string_view tail = input.substr(start + 1);
  if (!tail.empty() && tail.front() != '[') return 0;
  if (tail.size() > 12 || tail.find_first_not_of("[0123456789;", 0) != std::string_view::npos) {
    return 0;
  }
  if (tail.size() > 1 && !(tail[1] >= '0' && tail[1] <= '9')) return 0;
  return input.size() - start;
}

FrameWriter::FrameWriter(const TerminalFeatures& features) : features_(features) {
  features_.repeatAny = features_.repeatAny && features_.repeatAscii;
  for (int look = 0; look < 256; ++look) {
    const CellLook cell = cellLook(features_.mode, look & 15, (look >> 4) & 7, (look & 128) != 0);
    Sgr sgr;
    sgr.bold = cell.bold;
    sgr.blink = cell.blink;
    sgr.reverse = cell.reverse;
    if (features_.mode != ColorMode::monochrome) {
      sgr.foreground = cell.foreground < 8 ? 30 + cell.foreground : 90 + (cell.foreground - 8);
      sgr.background = 40 + cell.background;
    }
    sgrOfLook_[look] = sgr;
    keyOfLook_[look] = sgrKey(sgr);
  }
}

std::uint16_t FrameWriter::sgrKey(const Sgr& sgr) {
  return static_cast<std::uint16_t>((sgr.bold ? 1 : 0) | (sgr.blink ? 2 : 0) |
                                    (sgr.reverse ? 4 : 0) | ((sgr.foreground + 1) << 3) |
                                    ((sgr.background + 1) << 10));
}

void FrameWriter::forget() {
  known_ = false;
  outsideClear_ = false;
  sgr_.reset();
  cursorState_ = CursorState::unknown;
}

void FrameWriter::setTerminalSize(int rowCount, int columnCount) {
  if (rowCount == terminalRows_ && columnCount == terminalColumns_) return;
  terminalRows_ = rowCount;
  terminalColumns_ = columnCount;
  forget();
}

std::string FrameWriter::plainAttributes() {
  if (sgr_ && *sgr_ == Sgr{}) return {};
  sgr_ = Sgr{};
  return "\033[0m";
}

int FrameWriter::glyphBytes(char32_t glyph) const {
  if (!features_.utf8 || glyph < 0x80) return 1;
  if (glyph < 0x800) return 2;
  return glyph < 0x10000 ? 3 : 4;
}

void FrameWriter::appendGlyph(std::string& out, char32_t glyph) const {
  if (features_.utf8) {
    appendUtf8(out, glyph);
  } else {
    out.push_back(static_cast<char>(glyph));
  }
}

void FrameWriter::setAttributes(std::string& out, int look) {
  const Sgr& want = sgrOfLook_[look];
  if (sgr_ && *sgr_ == want) return;
  std::string full = "0";
  auto add = [](std::string& s, int code) {
    if (!s.empty()) s.push_back(';');
    appendNumber(s, code);
  };
  if (want.bold) add(full, 1);
  if (want.blink) add(full, 5);
  if (want.reverse) add(full, 7);
  if (want.foreground >= 0) add(full, want.foreground);
  if (want.background >= 0) add(full, want.background);
  std::string parts = full;
  // Adding to the current attributes is shorter unless one has to go: turning bold, blink or
  // reverse off one by one is not in every terminal's vocabulary, a reset is.
  if (sgr_ && !(sgr_->bold && !want.bold) && !(sgr_->blink && !want.blink) &&
      !(sgr_->reverse && !want.reverse) && (want.foreground >= 0 || sgr_->foreground < 0) &&
      (want.background >= 0 || sgr_->background < 0)) {
    std::string step;
    if (want.bold && !sgr_->bold) add(step, 1);
    if (want.blink && !sgr_->blink) add(step, 5);
    if (want.reverse && !sgr_->reverse) add(step, 7);
    if (want.foreground != sgr_->foreground) add(step, want.foreground);
    if (want.background != sgr_->background) add(step, want.background);
    if (step.size() <= parts.size()) parts = step;
  }
  out.append("\033[");
  out.append(parts);
  out.push_back('m');
  sgr_ = want;
}

void FrameWriter::clearScreen(std::string& out, const Cells& cells) {
  const bool larger = terminalRows_ > kRows || terminalColumns_ > kColumns;
  std::optional<int> colouredBlank;
  if (features_.backColorErase && features_.mode != ColorMode::monochrome) {
    // Cleared in the commonest blank, the frame proper sends only the other cells.
    std::array<int, 256> blanks{};
    for (const Cell& cell : cells) {
      if (isBlank(cell.ch)) ++blanks[lookIndex(cell)];
    }
    colouredBlank =
        static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  }
  // Without bce (or for reverse video, which no clear takes) a clear leaves plain blanks, and
  // so must the outside of a larger terminal.
  if (!colouredBlank || (larger && !outsideClear_)) {
    out.append("\033[0m\033[H\033[2J");
    sgr_ = Sgr{};
    outsideClear_ = true;
    cursorState_ = CursorState::known;
    cursorRow_ = 0;
    cursorColumn_ = 0;
  }
  std::uint16_t key = sgrKey(Sgr{});
  if (colouredBlank) {
    setAttributes(out, *colouredBlank);
    key = keyOfLook_[*colouredBlank];
    if (larger) {
      clearWithinScreen(out);
    } else {
      out.append("\033[H\033[2J");
      cursorState_ = CursorState::known;
      cursorRow_ = 0;
      cursorColumn_ = 0;
    }
  }
  terminal_.fill(Shown{U' ', key});
}

// Rows 1-25 up to column 80 and nothing beyond: EL 1 clears from the start of the row to the
// cursor, in the current background where the terminal has bce.
void FrameWriter::clearWithinScreen(std::string& out) {
  out.append("\033[1;");
  appendNumber(out, kColumns);
  out.append("H\033[1K");
  for (int row = 1; row < kRows; ++row) out.append("\033[B\033[1K");
  cursorState_ = CursorState::known;
  cursorRow_ = kRows - 1;
  cursorColumn_ = kColumns - 1;
}

void FrameWriter::moveTo(std::string& out, int row, int column) {
  if (cursorState_ == CursorState::known && cursorRow_ == row && cursorColumn_ == column) return;
  auto horizontal = [&](int from, int to) {
    if (to == from) return std::string();
    if (to < from) return relative(from - to, 'D');
    std::string move = relative(to - from, 'C');
    // Cells that already show what they should in the current attributes, written again,
    // are often shorter than a move over them.
    if (!sgr_) return move;
    const std::uint16_t current = sgrKey(*sgr_);
    std::string again;
    for (int c = from; c < to; ++c) {
      const Shown& cell = terminal_[row * kColumns + c];
      if (!(cell == target_[row * kColumns + c]) || cell.key != current) return move;
      appendGlyph(again, cell.glyph);
      if (again.size() >= move.size()) return move;
    }
    return again;
  };
  std::string best = absolute(row, column);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (cursorState_ != CursorState::unknown) {
    // A carriage return and line feeds are right at the end of a row too, whether the terminal
    // waits there to wrap or not, and whether the tty turns LF into CR LF does not matter once
    // the column is 1 anyway. Only rows below are reached by LF, so it never scrolls.
    std::string viaReturn = "\r";
    if (row > cursorRow_) {
      viaReturn.append(row - cursorRow_ <= 3 ? std::string(row - cursorRow_, '\n')
                                             : relative(row - cursorRow_, 'B'));
    } else if (row < cursorRow_) {
      viaReturn.append(relative(cursorRow_ - row, 'A'));
    }
    viaReturn.append(horizontal(0, column));
    consider(viaReturn);
  }
  if (cursorState_ == CursorState::known) {
    std::string direct;
    if (row > cursorRow_) direct = relative(row - cursorRow_, 'B');
    if (row < cursorRow_) direct = relative(cursorRow_ - row, 'A');
    direct.append(horizontal(cursorColumn_, column));
    consider(direct);
  }
  out.append(best);
  cursorState_ = CursorState::known;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameWriter::writeRun(std::string& out, int row, int column, int count) {
  const int first = row * kColumns + column;
  const Shown& cell = target_[first];
  moveTo(out, row, column);
  setAttributes(out, rendered_[first]);
  appendGlyph(out, cell.glyph);
  bool repeated = false;
  if (count > 1) {
    const bool canRepeat = features_.repeatAny || (features_.repeatAscii && cell.glyph < 0x80);
    const int plain = (count - 1) * glyphBytes(cell.glyph);
    if (canRepeat && 3 + digits(count - 1) < plain) {
      // xterm's REP: the preceding graphic character count-1 times more.
      out.append("\033[");
      appendNumber(out, count - 1);
      out.push_back('b');
      repeated = true;
    } else {
      for (int i = 1; i < count; ++i) appendGlyph(out, cell.glyph);
    }
  }
  std::fill(terminal_.begin() + first, terminal_.begin() + first + count, cell);
  const int end = column + count;
  if (end < kColumns) {
    cursorColumn_ = end;
  } else if (repeated) {
    cursorState_ = CursorState::unknown;  // not every terminal leaves a repeat there alike
  } else if (features_.autoWrap || terminalColumns_ > kColumns) {
    cursorState_ = CursorState::endOfRow;
    cursorColumn_ = kColumns - 1;
  } else {
    cursorState_ = CursorState::unknown;  // it wrapped at once, perhaps scrolling
  }
}

std::string FrameWriter::frame(const Cells& cells, std::optional<std::pair<int, int>> cursorAt,
                               bool joinBlanks) {
  std::string out;
  int changed = kCells;
  if (known_) {
    changed = 0;
    for (int i = 0; i < kCells; ++i) changed += cells[i] == model_[i] ? 0 : 1;
  }
  const bool repaint = !known_ || changed >= kCells / 2;
  if (repaint) clearScreen(out, cells);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int i = row * kColumns + column;
      const Cell& cell = cells[i];
      if (!repaint && cell == model_[i]) continue;
      int look = lookIndex(cell);
      // A blank's foreground cannot be seen: it joins the run on its left when the
      // background is the same, which saves attribute changes on the wire.
      if (joinBlanks && isBlank(cell.ch) && column > 0 &&
          (rendered_[i - 1] & 0x70) == (look & 0x70)) {
        look = rendered_[i - 1];
      }
      rendered_[i] = static_cast<std::uint8_t>(look);
    }
  }
  for (int i = 0; i < kCells; ++i) {
    target_[i] = Shown{features_.glyphs[cells[i].ch], keyOfLook_[rendered_[i]]};
  }
  // Writing the bottom-right cell scrolls a terminal of exactly 80x25 that wraps at once: that
  // cell stays as it is.
  if (!features_.autoWrap && terminalRows_ == kRows && terminalColumns_ == kColumns) {
    target_[kCells - 1] = terminal_[kCells - 1];
  }
  model_ = cells;
  known_ = true;

  for (int row = 0; row < kRows; ++row) {
    int column = 0;
    while (column < kColumns) {
      const int i = row * kColumns + column;
      if (target_[i] == terminal_[i]) {
        ++column;
        continue;
      }
      // The run of cells alike from here, up to the last one that needs writing.
      int end = column + 1;
      while (end < kColumns && target_[row * kColumns + end] == target_[i]) ++end;
      while (end - 1 > column &&
             target_[row * kColumns + end - 1] == terminal_[row * kColumns + end - 1]) {
        --end;
      }
      writeRun(out, row, column, end - column);
      column = end;
    }
  }
  if (cursorAt) moveTo(out, cursorAt->first - 1, cursorAt->second - 1);
  return out;
}

}  // namespace console
