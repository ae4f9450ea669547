// The one program-wide state record: everything that outlives an operation. The main loop owns
// it and hands each operation the parts it reads and changes.
#pragma once

#include "app/main_menu.h"
#include "app/selection_screen.h"
#include "charset/datafile.h"
#include "console/edit_field.h"
#include "console/palette.h"
#include "output/color_picker.h"
#include "output/working_file_line.h"
#include "state/menu_screen.h"
#include "state/text_layout.h"

namespace app {

struct ProgramState {
  // Display facts and options, fixed at start-up.
  console::Palette palette = console::Palette::colour();
  bool colorDisplay = true;
  bool checkDatafile = false;  // "/CHK"
  bool extraGlyphs = false;    // "/EXT": the text may hold digits and punctuation

  // Character sets: the datafile, the set in memory, and where the selection screen stood.
  charset::Datafile datafile;
  SetListPosition setList;

  // The text and its layout.
  state::TextLayout text;
  console::EditModes editModes;

  // Output.
  output::OutputColors outputColors;
  output::WorkingFile workingFile;

  // The main loop.
  MenuItem menuSelection = MenuItem::selectCharacterSet;
  MenuItem menuPosition = MenuItem::selectCharacterSet;
  state::KeepMenuScreen keepMenuScreen = state::KeepMenuScreen::redraw;
};

}  // namespace app
