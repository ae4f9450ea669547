// The ANSI console stream: an interpreter of ANSI art escape sequences writing into the
// console's cells, starting at the cursor and in the console's current colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/canvas.h"

namespace console {

class AnsiConsole {
 public:
  // Opens the stream on the console (the name "CON" of the original platform).
  explicit AnsiConsole(Canvas& console);

  // Bytes as they stand; escape sequences may be split across calls.
  void write(std::string_view bytes);
  // The bytes followed by CR LF.
  void writeLine(std::string_view bytes);

 private:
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

  ScreenModel& screen_;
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
