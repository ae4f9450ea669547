// The character-set selection screen: the list of 54 sets with a live A-Z sample.
#pragma once

#include "charset/datafile.h"
#include "console/console.h"
#include "console/palette.h"
#include "state/text_layout.h"

namespace app {

// Where the list stands: listPage 1-3 and listRow 1-20, kept from one visit to the next.
struct SetListPosition {
  int page = 1;
  int row = 1;
};

// Every move loads the highlighted set into the datafile's set in memory and draws its sample.
// Enter makes it the current set, with every offset 0 and the leading blanks of its shown
// lines gone; Esc loads the set that was current on entry again.
void selectCharacterSet(console::Console& console, const console::Palette& palette,
                        charset::Datafile& datafile, SetListPosition& list,
                        state::TextLayout& text);

// Loads the highlighted set and draws its A-Z sample and its sizes; keys typed meanwhile
// are dropped.
void drawSetSample(console::Console& console, const console::Palette& palette,
                   charset::Datafile& datafile, const SetListPosition& list);

}  // namespace app
