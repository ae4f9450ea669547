#include "text/preview.h"

#include "text/render.h"

namespace text {

void previewText(console::Console& console, const charset::GlyphLookup& glyphs,
                 const state::TextLayout& text) {
  renderText(console, glyphs, text, RenderMode::preview);
}

}  // namespace text
