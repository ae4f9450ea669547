// Stub until the renderer lands.
#include "text/render.h"
namespace text {
void renderText(console::Console&, state::ProgramState&, RenderMode) {}
}  // namespace text
