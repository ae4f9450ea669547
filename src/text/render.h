// The renderer: the text lines drawn in big letters over the whole screen, and its endings.
#pragma once

#include <span>

#include "charset/glyph_layout.h"
#include "console/console.h"
#include "state/character_set.h"
#include "state/text_layout.h"

namespace text {

enum class RenderMode { preview, longLineCheck, silent };

// Draws the shown lines from row 1, wrapping long lines; the mode decides only how it ends. A
// drawing that runs off the screen ends in the long-line message and one key. True when a line
// wrapped (longLineFound), before the failure if there was one.
bool renderText(console::Console& console, const charset::GlyphLookup& glyphs,
                const state::TextLayout& text, RenderMode mode);

// The lines in big letters from row 1 by the renderer's rule, nothing cut and no message, for
// the renderer and for the command line's blocks. `wrapped` becomes true at a wrap, before the
// next glyph is drawn, so it holds even when a glyph off the screen raises ConsoleFailure.
void drawBigLetters(console::Canvas& console, const charset::GlyphLookup& glyphs,
                    std::span<const charset::LayoutLine> lines, bool& wrapped);

// The two endings of a picture on row 25, the cursor shown: the long-line error in the current
// colours, and the light bar with "Press Key " in its middle.
void showLongLineMessage(console::Canvas& console);
void showPressKeyBar(console::Canvas& console);

}  // namespace text
