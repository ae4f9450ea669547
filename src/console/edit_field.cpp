#include "console/edit_field.h"

#include <algorithm>

namespace console {
namespace {

// One pass of the field, from drawing its buffer to the key that ends it.
class Field {
 public:
  Field(Console& console, EditModes& modes, const std::string& text, int firstCol, int lastCol)
      : console_(console),
        modes_(modes),
        firstCol_(firstCol),
        lastCol_(lastCol),
        width_(std::max(1, lastCol - firstCol + 1)),
        row_(console.cursorRow()),
        bottomLine_(console.displayFacts().cursorBottomLine) {
    useOverwriteShape();
    buffer_ = text.substr(0, static_cast<std::size_t>(width_));
    buffer_.resize(static_cast<std::size_t>(width_), ' ');
    position_ = std::clamp(console.cursorColumn() - firstCol + 1, 1, width_);
    console.placeCursor(row_, firstCol);
    console.printText(buffer_);
  }

  EditResult run(const FieldRules& rules) {
    EditResult result;
    for (;;) {
      console_.placeCursor(row_, firstCol_ + position_ - 1, Visibility::shown);
      const Key key = console_.nextKeyOrPasted();
      result.key = keyCode(key);
      endColumn_ = firstCol_ + position_ - 1;
      if (key.pasted) {
        typePasted(rules, result.key);
        continue;
      }
      full_ = false;
      if (const int shortcut = shortcutOf(rules, result.key)) {
        result.shortcut = shortcut;
        result.key = ascii::enter;
        break;
      }
      if (!edit(rules, result.key)) break;
    }
    console_.hideCursor();
    useOverwriteShape();
    console_.placeCursor(row_, std::clamp(endColumn_, 1, kColumns));
    const auto lastNonBlank = buffer_.find_last_not_of(' ');
    buffer_.erase(lastNonBlank == std::string::npos ? 0 : lastNonBlank + 1);
    result.text = buffer_;
    return result;
  }

 private:
  static int shortcutOf(const FieldRules& rules, int key) {
    if (rules.firstShortcut == 0 || key > -rules.firstShortcut || key < -rules.lastShortcut) {
      return 0;
    }
    return -key - rules.firstShortcut + 1;
  }

  // False when the key ends the field; `key` becomes what a typed character was taken as.
  bool edit(const FieldRules& rules, int& key) {
    if (key == ascii::backspace) return backspace();
    if (key >= 32 && key <= 254) {
      const int taken = rules.filter != nullptr ? rules.filter(key) : key;
      if (taken == 0) return true;
      key = taken;
      return type(static_cast<char>(key));
    }
    return move(key);
  }

  // A character of pasted text, as if typed, while the field has room; it never ends the
  // field, and what does not fit is dropped.
  void typePasted(const FieldRules& rules, int key) {
    if (full_ || key < 32 || key > 254) return;
    const int taken = rules.filter != nullptr ? rules.filter(key) : key;
    if (taken == 0) return;
    if (position_ == width_) full_ = true;
    if (!type(static_cast<char>(taken))) position_ = width_;
  }

  bool backspace() {
    if (--position_ < 1) {
      endColumn_ = firstCol_ - 1;
      return false;
    }
    if (modes_.insertMode) {
      deleteAt(position_);
    } else {
      buffer_[static_cast<std::size_t>(position_ - 1)] = ' ';
    }
    redrawFrom(position_);
    return true;
  }

  bool type(char ch) {
    if (modes_.insertMode) {
      buffer_.insert(static_cast<std::size_t>(position_ - 1), 1, ch);
      buffer_.pop_back();
    } else {
      buffer_[static_cast<std::size_t>(position_ - 1)] = ch;
    }
    redrawFrom(position_);
    if (++position_ > width_) {
      endColumn_ = lastCol_ + 1;
      return false;
    }
    return true;
  }

  // Enter, Esc, Up, Down and every key the field does not handle end it.
  bool move(int key) {
    switch (key) {
      case -scan::left:
        return --position_ >= 1;
      case -scan::right:
        if (++position_ > width_) {
          endColumn_ = lastCol_;
          return false;
        }
        return true;
      case -scan::home:
        position_ = 1;
        return true;
      case -scan::end: {
        const auto lastNonBlank = buffer_.find_last_not_of(' ');
        position_ = lastNonBlank == std::string::npos
                        ? 1
                        : std::min(width_, static_cast<int>(lastNonBlank) + 2);
        return true;
      }
      case -scan::ins:
        modes_.insertMode = !modes_.insertMode;
        if (modes_.insertMode) {
          console_.setCursorShape(bottomLine_ / 2, bottomLine_);
        } else {
          useOverwriteShape();
        }
        return true;
      case -scan::del:
        deleteAt(position_);
        redrawFrom(position_);
        return true;
      default:
        return false;
    }
  }

  void useOverwriteShape() { console_.setCursorShape(bottomLine_ - 1, bottomLine_); }

  // Removes the character at position (1-based); a blank enters at the end.
  void deleteAt(int position) {
    buffer_.erase(static_cast<std::size_t>(position - 1), 1);
    buffer_ += ' ';
  }

  void redrawFrom(int from) {
    console_.hideCursor();
    console_.placeCursor(row_, firstCol_ + from - 1);
    console_.printText(std::string_view(buffer_).substr(static_cast<std::size_t>(from - 1)));
  }

  Console& console_;
  EditModes& modes_;
  const int firstCol_, lastCol_, width_, row_, bottomLine_;
  std::string buffer_;
  int position_ = 1;
  int endColumn_ = 0;
  bool full_ = false;  // pasted text has filled the last column; the rest of it is dropped
};

bool endsField(const FieldRules& rules, const EditResult& result) {
  return rules.endKeys.empty() || result.shortcut != 0 ||
         std::find(rules.endKeys.begin(), rules.endKeys.end(), result.key) != rules.endKeys.end();
}

}  // namespace

int capitalsAndBlank(int key) {
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  return key == ' ' || (key >= 'A' && key <= 'Z') ? key : 0;
}

// A key that is no end key ends one pass; the next starts where it left the cursor, on the
// buffer it left, as a field the caller opened again would.
EditResult EditField(Console& console, EditModes& modes, const std::string& text, int firstCol,
                     int lastCol, const FieldRules& rules) {
  EditResult result = Field(console, modes, text, firstCol, lastCol).run(rules);
  while (!endsField(rules, result)) {
    result = Field(console, modes, result.text, firstCol, lastCol).run(rules);
  }
  return result;
}

}  // namespace console
