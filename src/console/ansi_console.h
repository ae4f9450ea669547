// The ANSI console stream: an interpreter of ANSI art escape sequences writing into the
// console's cells, starting at the cursor and in the console's current colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/ansi_surface.h"
#include "console/canvas.h"

namespace console {

class AnsiConsole {
 public:
  // Opens the stream on the console (the name "CON" of the original platform).
  explicit AnsiConsole(Canvas& console);
  // Onto a surface of its own, in light grey on black.
  explicit AnsiConsole(AnsiSurface& surface);

  // Bytes as they stand; escape sequences may be split across calls.
  void write(std::string_view bytes);
  // The bytes followed by CR LF.
  void writeLine(std::string_view bytes);

 private:
  // Not a control byte that moves the cursor or is dropped, and not an escape.
  static bool plain(std::uint8_t byte) {
    return byte >= 0x20 ||
           (byte != 0 && byte != 7 && (byte < 8 || byte > 10) && byte != 13 && byte != 27);
  }
  void putCharacters(std::string_view text);
  void putCharacter(std::uint8_t ch);
  void lineFeed();
  void afterEscape(std::uint8_t byte);
  void act(char final);
  void eraseInDisplay(int mode);
  void eraseInLine(int mode);
  void selectGraphicRendition();
  int parameter(std::size_t index, int fallback) const;
  Cell cell(std::uint8_t ch) const;

  enum class State { text, escape, escapeIntermediate, csi, string, stringEscape };

  // The console's screen as a surface.
  class ScreenSurface : public AnsiSurface {
   public:
    explicit ScreenSurface(ScreenModel& screen) : screen_(screen) {}
    int columns() const override { return kColumns; }
    int rows() const override { return kRows; }
    Cell& at(int row, int column) override { return screen_.at(row, column); }
    Cursor& cursor() override { return screen_.cursor; }
    void scrollUp(Cell blank) override;

   private:
    ScreenModel& screen_;
  };

  std::optional<ScreenSurface> own_;
  AnsiSurface& screen_;
  State state_ = State::text;
  std::string parameters_;
  bool bellEndsString_ = false;
  int foreground_;  // 0-7 plus the bright bit
  int background_;
  bool bright_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  int savedRow_ = 1;
  int savedColumn_ = 1;
};

}  // namespace console
