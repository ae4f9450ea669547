#include "console/ansi_console.h"

#include <algorithm>

#include "console/keys.h"

namespace console {
namespace {

constexpr std::size_t kMaxParameterBytes = 64;
constexpr std::uint8_t kEscape = ascii::esc;
constexpr std::uint8_t kBell = 7;

}  // namespace

AnsiConsole::AnsiConsole(Canvas& console)
    : own_(std::in_place, console.mutableScreen()),
      screen_(*own_),
      foreground_(console.screen().foreground & 7),
      background_(console.screen().background & 7),
      bright_((console.screen().foreground & 8) != 0),
      blink_(console.screen().foreground >= 16) {
  screen_.cursor().pendingWrap = false;
}

AnsiConsole::AnsiConsole(AnsiSurface& surface) : screen_(surface), foreground_(7), background_(0) {
  screen_.cursor().pendingWrap = false;
}

void AnsiConsole::ScreenSurface::scrollUp(Cell blank) {
  auto& cells = screen_.cells;
  std::copy(cells.begin() + kColumns, cells.end(), cells.begin());
  std::fill(cells.end() - kColumns, cells.end(), blank);
}

void AnsiConsole::writeLine(std::string_view bytes) {
  write(bytes);
  write("\r\n");
}

void AnsiConsole::write(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (state_ == State::text && plain(byte)) {
      // A run of characters goes into the row at once, a row's worth at a time.
      std::size_t end = i + 1;
      while (end < bytes.size() && plain(static_cast<std::uint8_t>(bytes[end]))) ++end;
      putCharacters(bytes.substr(i, end - i));
      i = end - 1;
      continue;
    }
    // An escape inside any sequence gives up what came before it and starts again, as a
    // terminal does; inside a string it may be the first half of the string's terminator.
    if (byte == kEscape && state_ != State::text) {
      state_ = state_ == State::string ? State::stringEscape : State::escape;
      continue;
    }
    switch (state_) {
      case State::text:
        if (byte == kEscape) {
          state_ = State::escape;
        } else {
          putCharacter(byte);
        }
        break;
      case State::stringEscape:
        if (byte == '\\') {
          state_ = State::text;  // the string terminator ESC backslash
          break;
        }
        state_ = State::escape;
        [[fallthrough]];  // the escape began a new sequence
      case State::escape:
        afterEscape(byte);
        break;
      case State::escapeIntermediate:
        // More intermediates, or the final byte; anything else breaks off the sequence.
        if (byte < 0x20 || byte > 0x2F) state_ = State::text;
        break;
      case State::csi:
        if (byte >= 0x40 && byte <= 0x7E) {
          act(static_cast<char>(byte));
          state_ = State::text;
        } else if (byte >= 0x20 && byte <= 0x3F) {
          if (parameters_.size() < kMaxParameterBytes) parameters_ += static_cast<char>(byte);
        } else {
          state_ = State::text;  // a control byte breaks off the sequence
        }
        break;
      case State::string:
        if (byte == kBell && bellEndsString_) state_ = State::text;
        break;  // everything else, line ends included, belongs to the string
    }
  }
}

// The byte after an escape.
void AnsiConsole::afterEscape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::csi;
    parameters_.clear();
  } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
    // Operating system command, device control, start of string, privacy message, program
    // command: strings up to the terminator; the first may also end at a bell.
    state_ = State::string;
    bellEndsString_ = byte == ']';
  } else if (byte >= 0x20 && byte <= 0x2F) {
    state_ = State::escapeIntermediate;  // such as ESC ( 0: on to the final byte
  } else {
    state_ = State::text;  // a two-byte sequence, or a lone escape: dropped
  }
}

void AnsiConsole::putCharacters(std::string_view text) {
  Cursor& cursor = screen_.cursor();
  const int columns = screen_.columns();
  const Cell attributes = cell(' ');
  while (!text.empty()) {
    const auto count = std::min(text.size(), static_cast<std::size_t>(columns - cursor.column + 1));
    Cell* row = &screen_.at(cursor.row, cursor.column);
    for (std::size_t k = 0; k < count; ++k) {
      row[k] = attributes;
      row[k].ch = static_cast<std::uint8_t>(text[k]);
    }
    text.remove_prefix(count);
    cursor.column += static_cast<int>(count);
    if (cursor.column > columns) {
      // ANSI art expects a character in the last column to wrap at once.
      cursor.column = 1;
      lineFeed();
    }
  }
}

void AnsiConsole::putCharacter(std::uint8_t ch) {
  Cursor& cursor = screen_.cursor();
  switch (ch) {
    case 0:
    case 7:
      return;
    case 8:
      cursor.column = std::max(1, cursor.column - 1);
      return;
    case 9:
      cursor.column = std::min(screen_.columns(), (cursor.column - 1) / 8 * 8 + 9);
      return;
    case 10:
      lineFeed();
      return;
    case 13:
      cursor.column = 1;
      return;
    default:
      break;
  }
  screen_.at(cursor.row, cursor.column) = cell(ch);
  if (cursor.column < screen_.columns()) {
    ++cursor.column;
  } else {
    // ANSI art expects a character in column 80 to wrap at once.
    cursor.column = 1;
    lineFeed();
  }
}

void AnsiConsole::lineFeed() {
  Cursor& cursor = screen_.cursor();
  if (cursor.row < screen_.rows()) {
    ++cursor.row;
    return;
  }
  // Unlike a console line end, the stream scrolls all 25 rows.
  screen_.scrollUp(cell(' '));
}

int AnsiConsole::parameter(std::size_t index, int fallback) const {
  std::size_t field = 0;
  int value = -1;
  for (char c : parameters_) {
    if (c == ';') {
      if (field == index) break;
      ++field;
      value = -1;
    } else if (field == index && c >= '0' && c <= '9') {
      value = std::min(9999, (value < 0 ? 0 : value) * 10 + (c - '0'));
    }
  }
  return field == index && value >= 0 ? value : fallback;
}

void AnsiConsole::act(char final) {
  Cursor& cursor = screen_.cursor();
  if (!parameters_.empty() && (parameters_[0] == '?' || parameters_[0] == '=' ||
                               parameters_[0] == '>' || parameters_[0] == '<')) {
    return;  // private modes mean nothing to a text screen
  }
  const int count = std::max(1, parameter(0, 1));
  switch (final) {
    case 'm':
      selectGraphicRendition();
      break;
    case 'H':
    case 'f':
      cursor.row = std::clamp(parameter(0, 1), 1, screen_.rows());
      cursor.column = std::clamp(parameter(1, 1), 1, screen_.columns());
      break;
    case 'A':
      cursor.row = std::max(1, cursor.row - count);
      break;
    case 'B':
      cursor.row = std::min(screen_.rows(), cursor.row + count);
      break;
    case 'C':
      cursor.column = std::min(screen_.columns(), cursor.column + count);
      break;
    case 'D':
      cursor.column = std::max(1, cursor.column - count);
      break;
    case 'J':
      eraseInDisplay(parameter(0, 0));
      break;
    case 'K':
      eraseInLine(parameter(0, 0));
      break;
    case 's':
      savedRow_ = cursor.row;
      savedColumn_ = cursor.column;
      break;
    case 'u':
      cursor.row = savedRow_;
      cursor.column = savedColumn_;
      break;
    default:
      break;  // consumed and ignored
  }
  cursor.pendingWrap = false;
}

// 0 from the cursor to the end, 1 from the start to the cursor, 2 all and the cursor home.
void AnsiConsole::eraseInDisplay(int mode) {
  Cursor& cursor = screen_.cursor();
  const Cell blank = cell(' ');
  for (int row = 1; row <= screen_.rows(); ++row) {
    for (int column = 1; column <= screen_.columns(); ++column) {
      const bool before = row < cursor.row || (row == cursor.row && column < cursor.column);
      const bool here = row == cursor.row && column == cursor.column;
      if (mode == 2 || (mode == 0 && !before) || (mode == 1 && (before || here))) {
        screen_.at(row, column) = blank;
      }
    }
  }
  if (mode == 2) {
    cursor.row = 1;
    cursor.column = 1;
  }
}

// The same within the cursor's row; the cursor stays.
void AnsiConsole::eraseInLine(int mode) {
  const Cursor& cursor = screen_.cursor();
  const int from = mode == 0 ? cursor.column : 1;
  const int to =
      mode == 1 || mode == 2 ? (mode == 1 ? cursor.column : screen_.columns()) : screen_.columns();
  for (int column = from; column <= to; ++column) screen_.at(cursor.row, column) = cell(' ');
}

void AnsiConsole::selectGraphicRendition() {
  std::size_t fields =
      1 + static_cast<std::size_t>(std::count(parameters_.begin(), parameters_.end(), ';'));
  for (std::size_t i = 0; i < fields; ++i) {
    const int code = parameter(i, 0);
    if (code == 0) {
      foreground_ = 7;
      background_ = 0;
      bright_ = blink_ = reverse_ = false;
    } else if (code == 1) {
      bright_ = true;
    } else if (code == 5) {
      blink_ = true;
    } else if (code == 7) {
      reverse_ = true;
    } else if (code == 22) {
      bright_ = false;
    } else if (code == 25) {
      blink_ = false;
    } else if (code == 27) {
      reverse_ = false;
    } else if (code >= 30 && code <= 37) {
      foreground_ = swapRedAndBlue(code - 30);
    } else if (code == 39) {
      foreground_ = 7;
    } else if (code >= 40 && code <= 47) {
      background_ = swapRedAndBlue(code - 40);
    } else if (code == 49) {
      background_ = 0;
    }
  }
}

// The stream keeps colours of its own; the console's current colours stay the caller's.
Cell AnsiConsole::cell(std::uint8_t ch) const {
  int foreground = reverse_ ? background_ : foreground_;
  const int background = reverse_ ? foreground_ : background_;
  if (bright_) foreground |= 8;
  return Cell{ch, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background),
              blink_};
}

}  // namespace console
