#include "text/preview.h"

#include "text/render.h"

namespace text {

void previewText(console::Console& console, const state::CharacterSet& set,
                 state::TextLayout& text) {
  renderText(console, set, text, RenderMode::preview);
}

}  // namespace text
