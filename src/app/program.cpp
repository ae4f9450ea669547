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

bool startUp(console::Console& console, ProgramState& st, const Options& options) {
  detectDisplay(console, st, options);
  showTitleScreen(console, st.palette);
  st.datafile.path = locateDatafile(console, st.palette);
  if (st.datafile.path.empty()) return false;
  if (st.checkDatafile && !runIntegrityTest(console, st.datafile.path)) return false;
  charset::openDatafile(st.datafile);
  if (st.extraGlyphs) st.datafile.extension.emplace(st.datafile.path);
  st.workingFile.name.clear();
  st.outputColors = {};
  st.setList = {};
  st.datafile.currentSet = 1;
  charset::loadCharacterSet(st.datafile);
  st.menuSelection = st.menuPosition = MenuItem::selectCharacterSet;
  st.keepMenuScreen = state::KeepMenuScreen::redraw;
  return true;
}

// Under "/EXT" the fields take the digits and punctuation of a set that has them loaded; a
// missing or damaged extension leaves the letters, and the text entry screen says why.
// The letters keep their case under "/EXT" whatever the extension holds: a set without its
// lower case draws them as capitals.
text::EntryCharacters entryCharacters(const ProgramState& st) {
  if (!st.extraGlyphs) return {};
  switch (st.datafile.extensionLoad.state) {
    case charset::ExtensionState::loaded:
      return {.extras = true, .keepCase = true};
    case charset::ExtensionState::missing:
      return {.unavailable = "No digits or punctuation: $SETDATA.EXT is missing", .keepCase = true};
    default:
      return {.unavailable = "No digits or punctuation: $SETDATA.EXT is damaged", .keepCase = true};
  }
}

}  // namespace

state::KeepMenuScreen dispatch(console::Console& console, ProgramState& st) {
  const charset::GlyphLookup glyphs = charset::glyphLookupOf(st.datafile);
  switch (st.menuSelection) {
    case MenuItem::selectCharacterSet:
      selectCharacterSet(console, st.palette, st.datafile, st.setList, st.text);
      break;
    case MenuItem::enterText:
      text::enterText(console, st.palette, st.editModes, glyphs, st.text, entryCharacters(st));
      break;
    case MenuItem::centerText:
      text::centerText(console, st.palette, st.editModes, glyphs, st.text);
      break;
    case MenuItem::previewText:
      text::previewText(console, glyphs, st.text);
      break;
    case MenuItem::writeTextToFile:
      return output::writeTextToFile(console, st.palette, st.editModes, st.colorDisplay, glyphs,
                                     st.text, st.outputColors, st.workingFile);
    case MenuItem::viewWorkingFile:
      return output::viewWorkingFile(console, st.palette, st.editModes, st.workingFile);
    case MenuItem::shellToDos:
      return shellToDos(console, st.palette);
    default:
      break;
  }
  return state::KeepMenuScreen::redraw;
}

int runProgram(console::Console& console, ProgramState& st, const Options& options) {
  if (!startUp(console, st, options)) return 1;
  for (;;) {
    if (st.keepMenuScreen == state::KeepMenuScreen::redraw) {
      drawMainScreen(console, st.palette, st.workingFile.name);
    }
    const MenuChoice choice = MainMenu(console, st.palette, st.menuPosition);
    // Esc asks the question of Quit, the bar staying where it was.
    st.menuSelection = choice.key == console::ascii::esc ? MenuItem::quit : choice.item;
    if (st.menuSelection == MenuItem::quit || st.menuSelection == MenuItem::quickExit) {
      const state::KeepMenuScreen mode = st.menuSelection == MenuItem::quickExit
                                             ? state::KeepMenuScreen::quickExit
                                             : state::KeepMenuScreen::redraw;
      if (quitPrompt(console, st.palette, mode)) {
        charset::closeDatafile(st.datafile);
        return 0;
      }
      st.keepMenuScreen = state::KeepMenuScreen::keep;
    } else {
      st.keepMenuScreen = dispatch(console, st);
    }
  }
}

}  // namespace app
