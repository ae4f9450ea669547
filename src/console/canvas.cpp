#include "console/canvas.h"

#include "console/canvas_rules.h"

namespace console {

template class BasicCanvas<kRows, kColumns>;

}  // namespace console
