// Lays out text in a FIGfont row by row exactly as FIGlet 2.2.5 does: full width, fitting or
// smushing as the font or the options say, either print direction, FIGlet's justification
// and width, its way of breaking a line that does not fit (between words, or within a word
// too long), paragraph mode, each input line its own output lines, hardblanks shown as blanks.
// The memory it holds is bounded by the width, whatever the text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "figfont/font.h"
#include "figfont/smushing.h"

namespace figfont {

// FIGlet's -s, -S, -k, -W, -o and -m: keep the font's layout, add smushing to it, or put
// another in its place.
struct LayoutChoice {
  enum class Kind { font, replace, force };
  Kind kind = Kind::font;
  int mode = 0;

  static LayoutChoice fontDefault() { return {}; }                                   // -s
  static LayoutChoice forceSmushing() { return {Kind::force, layout_bits::smush}; }  // -S
  static LayoutChoice kerning() { return {Kind::replace, layout_bits::kern}; }       // -k
  static LayoutChoice fullWidth() { return {Kind::replace, 0}; }                     // -W
  static LayoutChoice overlap() { return {Kind::replace, layout_bits::smush}; }      // -o
  static LayoutChoice fromNumber(long number);                                       // -m N
};

enum class Direction { font, leftToRight, rightToLeft };
enum class Justification { font, left, center, right };

struct LayoutSettings {
  LayoutChoice layout;
  Direction direction = Direction::font;
  Justification justification = Justification::font;
  int width = 80;  // the output's columns; FIGlet fills at most width - 1 of them
  bool paragraph = false;
};

// Where the rows go: each complete, justified, its hardblanks already blanks.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void row(std::u32string_view row) = 0;
};

// The layout mode that the settings give for the font.
int effectiveLayout(const Font& font, const LayoutChoice& choice);
bool rightToLeft(const Font& font, Direction direction);

class FigureLayout {
 public:
  FigureLayout(const Font& font, const LayoutSettings& settings, RowSink& sink);

  // One character of the text; '\n' ends a line.
  void add(char32_t ch);
  // The end of the text: the last line goes out.
  void finish();

  // True once the text met a case where FIGlet 2.2.5 reads past the end of the line it built
  // (right to left, a character whose blank columns reach past the line so far): FIGlet then
  // prints whatever that memory held, often the previous line's pieces; we print blanks.
  bool beyondFiglet() const { return beyondFiglet_; }

 private:
  void take(char32_t ch);
  void place(char32_t ch);
  bool addCharacter(char32_t ch);
  void fetch(char32_t ch);
  int smushAmount() const;
  void printLine();
  void splitLine();
  void clearLine();
  void putRow(std::u32string_view row);
  int lineLength() const { return static_cast<int>(line_.front().size()); }
  SmushContext context() const;

  const Font& font_;
  RowSink& sink_;
  int mode_;
  bool rightToLeft_;
  int justification_;  // 0 left, 1 center, 2 right, as FIGlet counts
  int width_;
  int limit_;
  std::size_t inputLimit_;
  bool paragraph_;

  std::vector<std::u32string> line_;
  std::vector<char32_t> inputLine_;
  const Glyph* current_ = nullptr;
  Glyph empty_;
  int currentWidth_ = 0;
  int previousWidth_ = 0;
  int wordBreak_ = 0;
  bool lastWasLineEnd_ = false;
  bool newlinePending_ = false;
  bool beyondFiglet_ = false;
  std::u32string scratch_;
};

}  // namespace figfont
