// The bytes that bring a terminal from the picture it shows to a new one: pure, no I/O, so
// that what goes on the wire can be tested byte by byte. It speaks ECMA-48 (CUP, CUF, SGR,
// ED, EL, REP), which every terminal with cursor addressing that the program meets
// understands; what differs between terminals comes in as TerminalFeatures. Nothing relies on
// the terminal wrapping at column 80, which only an 80-column terminal does.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/display_attributes.h"
#include "console/screen_model.h"

namespace console {

struct TerminalFeatures {
  ColorMode mode = ColorMode::sixteenColors;
  // rep: CSI n b repeats the preceding graphic character n times. tmux repeats only an
  // ASCII one, so repeating any other character needs its own proof.
  bool repeatAscii = false;
  bool repeatAny = false;
  bool backColorErase = false;  // bce: a clear takes the current background colour
  // am with xenl, or no am: writing the last column of the last row does not scroll, as the
  // cursor waits there (or does not wrap at all).
  bool autoWrap = true;
  bool utf8 = true;
  std::array<char32_t, 256> glyphs{};  // what each CP437 code is shown as
};

// Whether the terminal repeats a character that is not ASCII (tmux does not): write one,
// repeat it once, and ask where the cursor went (DSR 6). The answer, CSI row;column R,
// says column 3 where the repeat happened. The caller clears the screen afterwards.
std::string repeatProbe();
// Takes the first cursor report out of input; whether the repeat happened, if there was one.
std::optional<bool> takeRepeatAnswer(std::string& input);
// How many bytes at the end of input could be the start of a cursor report (a slow line may
// split one), to be held back until the rest comes.
std::size_t unfinishedReport(std::string_view input);

class FrameWriter {
 public:
  explicit FrameWriter(const TerminalFeatures& features);

  const TerminalFeatures& features() const { return features_; }
  void setRepeatAny(bool on) { features_.repeatAny = on && features_.repeatAscii; }

  // The terminal's picture, cursor and attributes are unknown (start, resize, after the
  // shell, after anything else wrote to it): the next frame repaints every cell.
  void forget();
  // The terminal's size in rows and columns (80x25 until told). The screen stands at its
  // top-left corner; whatever lies outside it is cleared once, with the first frame after
  // forget, and left alone after that. A new size forgets.
  void setTerminalSize(int rowCount, int columnCount);

  // Only the changed cells, then the cursor to cursorAt (1-based row and column) when given.
  // Nothing at all when the picture is unchanged and the cursor is already there.
  // joinBlanks: a blank may take the foreground of the cell on its left (it cannot be seen),
  // which saves attribute changes; without it every cell gets its own colours.
  std::string frame(const Cells& cells, std::optional<std::pair<int, int>> cursorAt,
                    bool joinBlanks = true);

  // Attributes back to the terminal's normal ones (before the terminal is handed back).
  std::string plainAttributes();

 private:
  struct Sgr {
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    int foreground = -1;  // SGR colour numbers (30-37, 90-97); -1: the terminal's default
    int background = -1;  // 40-47 or -1
    bool operator==(const Sgr&) const = default;
  };
  struct Shown {
    char32_t glyph = U' ';
    std::uint16_t key = 0;  // sgrKey of the attributes the cell was written with
    bool operator==(const Shown&) const = default;
  };
  // endOfRow: a character went into column 80. The row is known; the column is 80 (the
  // terminal waits to wrap) or 81 (a wider one), so only a carriage return or CUP may follow.
  enum class CursorState { unknown, known, endOfRow };

  static std::uint16_t sgrKey(const Sgr& sgr);
  void clearScreen(std::string& out, const Cells& cells);
  void setAttributes(std::string& out, int look);
  void clearWithinScreen(std::string& out);
  void moveTo(std::string& out, int row, int column);
  void writeRun(std::string& out, int row, int column, int count);
  void appendGlyph(std::string& out, char32_t glyph) const;
  int glyphBytes(char32_t glyph) const;

  TerminalFeatures features_;
  std::array<Sgr, 256> sgrOfLook_{};
  std::array<std::uint16_t, 256> keyOfLook_{};

  int terminalRows_ = kRows;
  int terminalColumns_ = kColumns;
  bool outsideClear_ = false;  // nothing shows right of column 80 or below row 25
  bool known_ = false;         // shown_, model_ and rendered_ describe the terminal
  Cells model_{};              // the cells of the last frame
  std::array<std::uint8_t, kRows * kColumns> rendered_{};  // the look each cell was given
  std::array<Shown, kRows * kColumns> terminal_{};         // what each cell shows
  std::array<Shown, kRows * kColumns> target_{};
  std::optional<Sgr> sgr_;  // the terminal's current attributes, if known
  CursorState cursorState_ = CursorState::unknown;
  int cursorRow_ = 0;  // 0-based
  int cursorColumn_ = 0;
};

}  // namespace console
