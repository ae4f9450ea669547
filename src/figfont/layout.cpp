/*
 * Builds one output line at a time in line_, one string per font row, and hands the rows to the
 * sink when the line ends or is full. A character passes from add, which joins lines in paragraph
 * mode, through take, which folds white space and drops control characters, to place, which
 * decides on breaks and calls addCharacter to merge the glyph. inputLine_ records the characters
 * merged into line_, so that splitLine can lay them out anew; the two are cleared together. finish
 * must follow the last add, or an unfinished line stays unprinted.
 */
#include "figfont/layout.h"

#include <algorithm>

namespace figfont {
namespace {

bool isAsciiSpace(char32_t ch) {
  return ch == U' ' || (ch >= U'\t' && ch <= U'\r');
}

// An index out of range gives NUL, so a row can be scanned like a C string, up to its terminator.
char32_t at(std::u32string_view text, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < text.size()
             ? text[static_cast<std::size_t>(index)]
             : U'\0';
}

}  // namespace

LayoutChoice LayoutChoice::fromNumber(long number) {
  if (number < -1) return fontDefault();
  if (number == 0) return kerning();
  if (number == -1) return fullWidth();
  return {Kind::replace, static_cast<int>(number & layout_bits::rules) | layout_bits::smush};
}

int effectiveLayout(const Font& font, const LayoutChoice& choice) {
  switch (choice.kind) {
    case LayoutChoice::Kind::font:
      return defaultLayout(font);
    case LayoutChoice::Kind::force:
      return choice.mode | defaultLayout(font);
    case LayoutChoice::Kind::replace:
      break;
  }
  return choice.mode;
}

bool rightToLeft(const Font& font, Direction direction) {
  if (direction == Direction::font) return font.printDirection.value_or(0) == 1;
  return direction == Direction::rightToLeft;
}

// The limits depend on width_, which must stay declared before them. A width of 80 gives a limit_
// of 79 columns and an inputLimit_ of 80 * 4 + 100 = 420 characters.
FigureLayout::FigureLayout(const Font& font, const LayoutSettings& settings, RowSink& sink)
    : font_(font),
      sink_(sink),
      mode_(effectiveLayout(font, settings.layout)),
      rightToLeft_(rightToLeft(font, settings.direction)),
      width_(std::max(1, settings.width)),
      limit_(width_ - 1),
      inputLimit_(static_cast<std::size_t>(width_) * 4 + 100),
      paragraph_(settings.paragraph),
      line_(static_cast<std::size_t>(font.height)) {
  switch (settings.justification) {
    case Justification::font:
      justification_ = rightToLeft_ ? 2 : 0;
      break;
    case Justification::left:
      justification_ = 0;
      break;
    case Justification::center:
      justification_ = 1;
      break;
    case Justification::right:
      justification_ = 2;
      break;
  }
  empty_.height = static_cast<std::size_t>(font.height);
  current_ = &empty_;
}

SmushContext FigureLayout::context() const {
  return {mode_, font_.hardblank, rightToLeft_, previousWidth_, currentWidth_};
}

void FigureLayout::add(char32_t ch) {
  if (paragraph_) {
    // A line end within a paragraph is a blank, unless white space follows it.
    if (newlinePending_) {
      newlinePending_ = false;
      // After "a" and a line end, a "b" turns the held line end into a blank, while a second line
      // end makes it a real one. That second one then goes straight to take, as lastWasLineEnd_ is
      // now set, and gives an empty line.
      take(ch < 0x80 && isAsciiSpace(ch) ? U'\n' : U' ');
    }
    if (ch == U'\n' && !lastWasLineEnd_) {
      newlinePending_ = true;
      return;
    }
  }
  take(ch);
}

void FigureLayout::finish() {
  if (newlinePending_) {
    newlinePending_ = false;
    take(U' ');
  }
  if (lineLength() != 0) printLine();
}

void FigureLayout::take(char32_t ch) {
  lastWasLineEnd_ = isAsciiSpace(ch) && ch != U'\t' && ch != U' ';
  if (isAsciiSpace(ch)) ch = (ch == U'\t' || ch == U' ') ? U' ' : U'\n';
  if ((ch > 0 && ch < U' ' && ch != U'\n') || ch == 127) return;
  place(ch);
}

// FIGlet's word breaking: wordBreak_ is 0 at a line's start or after a break, 1 within a
// word, 2 on blanks after a word, 3 within a later word, -1 while blanks after a break are
// being dropped.
void FigureLayout::place(char32_t ch) {
  for (;;) {
    if (wordBreak_ == -1) {
      if (ch == U' ') return;
      // The break has already printed the line, so a line end right after it must not print an
      // empty one.
      if (ch == U'\n') {
        wordBreak_ = 0;
        return;
      }
      wordBreak_ = 0;
    }
    if (ch == U'\n') {
      printLine();
      wordBreak_ = 0;
      return;
    }
    if (addCharacter(ch)) {
      if (ch != U' ') {
        wordBreak_ = wordBreak_ >= 2 ? 3 : 1;
      } else {
        wordBreak_ = wordBreak_ > 0 ? 2 : 0;
      }
      return;
    }
    if (lineLength() == 0) {
      // A character wider than the whole line goes out alone, cut to the width.
      for (std::size_t r = 0; r < current_->height; ++r) {
        // current_ is still the glyph that addCharacter fetched. Right to left, the left end is
        // cut: at width 80 a row of 100 columns loses its first 21.
        const std::u32string_view row = current_->row(r);
        if (rightToLeft_ && width_ > 1) {
          const std::size_t skip = row.size() > static_cast<std::size_t>(limit_)
                                       ? row.size() - static_cast<std::size_t>(limit_)
                                       : 0;
          putRow(row.substr(skip));
        } else {
          putRow(row);
        }
      }
      wordBreak_ = -1;
      return;
    }
    if (ch == U' ') {
      if (wordBreak_ == 2) {
        splitLine();
      } else {
        printLine();
      }
      wordBreak_ = -1;
      return;
    }
    if (wordBreak_ >= 2) {
      splitLine();
    } else {
      printLine();
    }
    // The loop now tries ch again. After a split in state 3 the line holds the start of ch's word,
    // hence 1; if ch still does not fit, that part is printed and the next try meets an empty
    // line.
    wordBreak_ = wordBreak_ == 3 ? 1 : 0;
  }
}

// The widths move on at each fetch, even when the character then does not fit, so context must be
// built after the fetch it is meant for.
void FigureLayout::fetch(char32_t ch) {
  const Glyph* glyph = ch <= 0x7FFFFFFF ? font_.find(static_cast<std::int32_t>(ch)) : nullptr;
  if (glyph == nullptr) glyph = font_.find(0);
  current_ = glyph != nullptr ? glyph : &empty_;
  previousWidth_ = currentWidth_;
  currentWidth_ = static_cast<int>(current_->width());
}

// Gives the number of columns by which the glyph may overlap the line: the least that any row
// allows, and no more than the glyph's width. Left to right, a line row "|  " and a glyph row " |
// " have 2 + 1 = 3 blanks between their edges, and one column more is gained if the two edge
// characters smush.
int FigureLayout::smushAmount() const {
  if ((mode_ & (layout_bits::smush | layout_bits::kern)) == 0) return 0;
  const SmushContext rules = context();
  int most = currentWidth_;
  for (std::size_t r = 0; r < line_.size(); ++r) {
    const std::u32string& line = line_[r];
    const std::u32string_view glyph = current_->row(r);
    char32_t left = 0;
    char32_t right = 0;
    int amount = 0;
    if (rightToLeft_) {
      int glyphEdge = static_cast<int>(glyph.size());
      left = at(glyph, glyphEdge);
      while (glyphEdge > 0 && (left == U'\0' || left == U' ')) left = at(glyph, --glyphEdge);
      int lineEdge = 0;
      while (at(line, lineEdge) == U' ') ++lineEdge;
      right = at(line, lineEdge);
      amount = lineEdge + currentWidth_ - 1 - glyphEdge;
    } else {
      int lineEdge = static_cast<int>(line.size());
      left = at(line, lineEdge);
      while (lineEdge > 0 && (left == U'\0' || left == U' ')) left = at(line, --lineEdge);
      int glyphEdge = 0;
      while (at(glyph, glyphEdge) == U' ') ++glyphEdge;
      right = at(glyph, glyphEdge);
      amount = glyphEdge + lineLength() - 1 - lineEdge;
    }
    if (left == U'\0' || left == U' ') {
      ++amount;
    } else if (right != U'\0' && smush(left, right, rules) != U'\0') {
      ++amount;
    }
    most = std::min(most, amount);
  }
  return std::max(0, most);
}

bool FigureLayout::addCharacter(char32_t ch) {
  fetch(ch);
  const int amount = smushAmount();
  // Refuses before line_ or inputLine_ is touched, so place can break the line and try again. At
  // width 80, a line of 75 columns, a glyph of 8 and an overlap of 2 give 81, over the limit of
  // 79. inputLimit_ bounds characters that add no columns.
  if (lineLength() + currentWidth_ - amount > limit_ || inputLine_.size() + 1 > inputLimit_) {
    return false;
  }
  const SmushContext rules = context();
  const int length = lineLength();
  for (std::size_t r = 0; r < line_.size(); ++r) {
    std::u32string& line = line_[r];
    const std::u32string_view glyph = current_->row(r);
    if (rightToLeft_) {
      if (static_cast<std::size_t>(amount) > line.size()) beyondFiglet_ = true;
      scratch_ = glyph;
      for (int k = 0; k < amount; ++k) {
        const int index = currentWidth_ - amount + k;
        if (index < 0 || static_cast<std::size_t>(index) >= scratch_.size()) continue;
        const char32_t joined =
            smush(scratch_[static_cast<std::size_t>(index)], at(line, k), rules);
        scratch_[static_cast<std::size_t>(index)] = joined;
      }
      // A NUL from a failed join ends the row there, as it would a C string.
      const std::size_t nul = scratch_.find(U'\0');
      if (nul != std::u32string::npos) scratch_.resize(nul);
      if (static_cast<std::size_t>(amount) < line.size())
        scratch_.append(line, static_cast<std::size_t>(amount));
      line.swap(scratch_);
    } else {
      // Joins into the tail of the line: with length 10 and amount 3, columns 7 to 9 take in glyph
      // columns 0 to 2, and the glyph from column 3 on is appended.
      for (int k = 0; k < amount; ++k) {
        const int index = length - amount + k;
        if (index < 0 || static_cast<std::size_t>(index) >= line.size()) continue;
        line[static_cast<std::size_t>(index)] =
            smush(line[static_cast<std::size_t>(index)], at(glyph, k), rules);
      }
      const std::size_t nul = line.find(U'\0');
      if (nul != std::u32string::npos) line.resize(nul);
      if (static_cast<std::size_t>(amount) < glyph.size())
        line.append(glyph, static_cast<std::size_t>(amount));
    }
  }
  inputLine_.push_back(ch);
  return true;
}

void FigureLayout::putRow(std::u32string_view row) {
  std::size_t length = row.size();
  scratch_.clear();
  if (width_ > 1) {
    length = std::min(length, static_cast<std::size_t>(width_ - 1));
    if (justification_ > 0) {
      const long long size = static_cast<long long>(length);
      // At width 80, a row of 20 columns gets 30 blanks when centred (2 * 30 + 19 is 79) and 59
      // when set right, which fills 79 columns.
      for (long long i = 1; (3 - justification_) * i + size + justification_ - 2 < width_; ++i) {
        scratch_.push_back(U' ');
      }
    }
  }
  for (std::size_t i = 0; i < length; ++i) {
    // Done only on output, since the smushing rules are given the hardblank to tell it from a
    // blank.
    scratch_.push_back(row[i] == font_.hardblank ? U' ' : row[i]);
  }
  sink_.row(scratch_);
}

void FigureLayout::printLine() {
  for (const std::u32string& row : line_) putRow(row);
  clearLine();
}

void FigureLayout::clearLine() {
  for (std::u32string& row : line_) row.clear();
  inputLine_.clear();
}

// Breaks the line at its last blank: the words before it go out, the word after it starts
// the next line.
void FigureLayout::splitLine() {
  // Needs a blank after a word in inputLine_, which place ensures by calling this only in states 2
  // and 3. From "ab  cd", first gets "ab" and second "cd"; the blanks between go to neither.
  bool gotSpace = false;
  std::size_t lastSpace = inputLine_.size() - 1;
  std::size_t end = inputLine_.size();
  while (end > 0) {
    const std::size_t i = end - 1;
    if (!gotSpace && inputLine_[i] == U' ') {
      gotSpace = true;
      lastSpace = i;
    }
    if (gotSpace && inputLine_[i] != U' ') break;
    --end;
  }
  // Merged glyph columns cannot be taken apart, so both parts are laid out again from their
  // characters, copied here because clearLine empties inputLine_.
  const std::vector<char32_t> first(inputLine_.begin(),
                                    inputLine_.begin() + static_cast<std::ptrdiff_t>(end));
  const std::vector<char32_t> second(
      inputLine_.begin() + static_cast<std::ptrdiff_t>(lastSpace + 1), inputLine_.end());
  clearLine();
  for (const char32_t ch : first) addCharacter(ch);
  printLine();
  for (const char32_t ch : second) addCharacter(ch);
}

}  // namespace figfont
