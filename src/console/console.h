// The console: every drawing, read-back and key read of the program goes through here.
// It owns the 80x25 cell model and shows it through a Backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/backend.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/screen_model.h"

namespace console {

enum class Visibility { hidden, shown };

class Console {
 public:
  explicit Console(Backend& backend);

  DisplayFacts displayFacts() const { return backend_.displayFacts(); }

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

  // readKey polls once; nextKey blocks until a keystroke arrives (the wait shows the frame).
  // Pasted text is no keystroke: both pass over it.
  std::optional<Key> readKey();
  Key nextKey();
  // As nextKey, with the characters of pasted text too: for the field being edited.
  Key nextKeyOrPasted();
  KeyPress waitKey();
  void flushKeys();
  void beep();
  // Raises Interrupted when the program must end; long reads call it as they go.
  void throwIfInterrupted() { backend_.throwIfInterrupted(); }

  void saveScreen();
  void restoreScreen();
  // The reason when the shell could not start.
  std::optional<std::string> runCommandShell();
  // The program ends with the current screen left on the terminal.
  void leave();

  const ScreenModel& screen() const { return screen_; }
  // For the ANSI interpreter, which writes into the same cells.
  ScreenModel& mutableScreen() { return screen_; }

 private:
  void printCharacters(std::string_view text);
  void printCharacter(std::uint8_t ch);
  void putGlyph(std::uint8_t ch);
  void putGlyphs(std::string_view glyphs);
  void moveWithinTextArea(int rowStep, int columnStep);

  Backend& backend_;
  ScreenModel screen_{};
};

}  // namespace console
