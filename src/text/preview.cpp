#include "text/preview.h"

#include "text/render.h"

namespace text {

void previewText(console::Console& console, state::ProgramState& st) {
  renderText(console, st, RenderMode::preview);
}

}  // namespace text
