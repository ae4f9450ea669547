// The 80x25 cells and the rules of printing on them: the cursor, the fit of a text on its row,
// the scrolling of rows 1-24, the read-back. No keys, no waits, no terminal: every drawing
// targets a canvas, and the console is one with a terminal behind it.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colors.h"
#include "console/screen_model.h"

namespace console {

enum class Visibility { hidden, shown };

class Canvas {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas() = default;

  void setColors(int foreground, int background);
  void setColors(ColorPair pair) { setColors(pair.foreground, pair.background); }

  // Outside rows 1-25 or columns 1-80 raises ConsoleFailure and changes nothing.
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

  void saveScreen();
  void restoreScreen();

  const ScreenModel& screen() const { return screen_; }
  // For the ANSI interpreter, which writes into the same cells.
  ScreenModel& mutableScreen() { return screen_; }

 protected:
  // A bell character printed; a canvas alone has nothing to ring.
  virtual void bell() {}
  // The saved cells are back; a canvas alone has nothing to show.
  virtual void restored() {}

  ScreenModel screen_{};

 private:
  void printCharacters(std::string_view text);
  void printCharacter(std::uint8_t ch);
  void putGlyph(std::uint8_t ch);
  void putGlyphs(std::string_view glyphs);
  void moveWithinTextArea(int rowStep, int columnStep);
};

}  // namespace console
