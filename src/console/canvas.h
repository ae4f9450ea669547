// The 80x25 cells and the rules of printing on them: the cursor, the fit of a text on its row,
// the scrolling of rows 1-24, the read-back. No keys, no waits, no terminal: every drawing
// targets a canvas, and the console is one with a terminal behind it. A canvas of another
// size keeps the same rules on its own rows and columns (the last row never scrolls); the
// command line draws its bands on one as wide as its widest line.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colors.h"
#include "console/screen_model.h"

namespace console {

enum class Visibility { hidden, shown };

template <int Rows, int Columns>
class BasicCanvas {
 public:
  static constexpr int kRowCount = Rows;
  static constexpr int kColumnCount = Columns;
  using Model = BasicScreenModel<Rows, Columns>;

  BasicCanvas() = default;
  BasicCanvas(const BasicCanvas&) = delete;
  BasicCanvas& operator=(const BasicCanvas&) = delete;
  virtual ~BasicCanvas() = default;

  void setColors(int foreground, int background);
  void setColors(ColorPair pair) { setColors(pair.foreground, pair.background); }

  // Outside the rows or the columns raises ConsoleFailure and changes nothing.
  void placeCursor(int row, int column);
  void placeCursor(int row, int column, Visibility visibility);
  void showCursor() { screen_.cursor.visible = true; }
  void hideCursor() { screen_.cursor.visible = false; }
  void setCursorShape(int startLine, int stopLine);

  int cursorRow() const;
  int cursorColumn() const;  // 1 while in pendingWrap

  // A text that does not fit the rest of the row, or is kLongText bytes or more, starts on
  // the next row instead of splitting.
  static constexpr std::size_t kLongText = 256;
  void printText(std::string_view text);
  // More of the text the last printText began, on from the cursor: for a text that comes in
  // pieces, such as a long line of a file.
  void printContinued(std::string_view text);
  void printLine(std::string_view text);
  void printNumber(std::int32_t number, bool endLine = false);
  void lineEnd();
  void clearScreen();
  void clearTextArea();
  int readScreenChar(int row, int column) const;

  // The text's bytes as glyphs, control codes too, from `column` on in the current colours,
  // over what lies there; the cursor stays. What falls left of column 1 or right of the last
  // column is lost, and so is a row outside the canvas.
  void paint(int row, std::int64_t column, std::string_view text);

  void saveScreen();
  void restoreScreen();

  const Model& screen() const { return screen_; }
  // For the ANSI interpreter and a band's rows, which write into the same cells.
  Model& mutableScreen() { return screen_; }

 protected:
  // A bell character printed; a canvas alone has nothing to ring.
  virtual void bell() {}
  // The saved cells are back; a canvas alone has nothing to show.
  virtual void restored() {}

  Model screen_{};

 private:
  void printCharacters(std::string_view text);
  void printCharacter(std::uint8_t ch);
  void putGlyph(std::uint8_t ch);
  void putGlyphs(std::string_view glyphs);
  void moveWithinTextArea(int rowStep, int columnStep);

  static constexpr int kBottom = Rows - 1;  // rows 1 to this scroll; the last never does
};

using Canvas = BasicCanvas<kRows, kColumns>;
extern template class BasicCanvas<kRows, kColumns>;

}  // namespace console
