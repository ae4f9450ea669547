#include "app/program.h"

#include "app/display.h"
#include "app/integrity_screen.h"
#include "app/main_menu.h"
#include "app/missing_datafile_screen.h"
#include "app/quit_prompt.h"
#include "app/selection_screen.h"
#include "app/shell_to_dos.h"
#include "app/title_screen.h"
#include "charset/datafile.h"
#include "output/viewer.h"
#include "output/writer.h"
#include "text/center_tab.h"
#include "text/preview.h"
#include "text/text_entry.h"

namespace app {
namespace {

bool startUp(console::Console& console, state::ProgramState& st, const Options& options) {
  detectDisplay(console, st, options);
  showTitleScreen(console, st);
  if (!locateDatafile(console, st)) return false;
  if (st.checkDatafile && !runIntegrityTest(console, st)) return false;
  charset::openDatafile(st);
  st.workingFile.clear();
  st.outputForeground = 7;
  st.outputBackground = 0;
  st.listRow = 1;
  st.listPage = 1;
  st.currentSet = 1;
  charset::loadCharacterSet(st);
  st.menuSelection = 1;
  st.menuPosition = 1;
  return true;
}

}  // namespace

void dispatch(console::Console& console, state::ProgramState& st) {
  switch (st.menuSelection) {
    case 1:
      selectCharacterSet(console, st);
      break;
    case 2:
      text::enterText(console, st);
      break;
    case 3:
      text::centerText(console, st);
      break;
    case 4:
      text::previewText(console, st);
      break;
    case 5:
      output::writeTextToFile(console, st);
      break;
    case 6:
      output::viewWorkingFile(console, st);
      break;
    case 7:
      shellToDos(console, st);
      break;
    default:
      break;
  }
}

int runProgram(console::Console& console, state::ProgramState& st, const Options& options) {
  if (!startUp(console, st, options)) return 1;
  bool redraw = true;
  for (;;) {
    if (redraw) drawMainScreen(console, st);
    const int number = MainMenu(console, st);
    st.keepMenuScreen = 0;
    if (number == 27) st.menuSelection = 8;
    if (st.menuSelection == 8 || st.menuSelection == kQuickExit) {
      int mode = st.menuSelection == kQuickExit ? kQuickExit : st.keepMenuScreen;
      if (quitPrompt(console, st, mode)) return 0;
      st.keepMenuScreen = mode;
    } else {
      dispatch(console, st);
    }
    redraw = st.keepMenuScreen == 0;
  }
}

}  // namespace app
