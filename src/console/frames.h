// The shared furniture of the screens: the full-screen frame, the lower frame and boxes.
#pragma once

#include "console/canvas.h"
#include "console/colors.h"

namespace console {

enum class BoxLines {
  single,              // ┌─┐
  doubleLine,          // ╔═╗
  doubleSides,         // ╓─╖: double sides, single top and bottom
  doubleTopAndBottom,  // ╒═╕: single sides, double top and bottom
  none,                // blanks all round
};

struct Box {
  int top = 1, bottom = 1, left = 1, right = 1;  // the corners' rows and columns
  BoxLines lines = BoxLines::single;
  ColorPair colors;
  bool shadow = false;  // full blocks in 0 on 0 one column left and one row below
  bool fill = false;    // the inside blanked too
};

// A single-line frame round the whole screen; row 25 is written without a line end.
void drawScreenFrame(Canvas& console);
// The same frame from row 14 down.
void drawLowerFrame(Canvas& console);
// Drawn in the box's colours, which stay set afterwards: 7 on 0, or 0 on 0 after a shadow.
void drawBox(Canvas& console, const Box& box);

}  // namespace console
