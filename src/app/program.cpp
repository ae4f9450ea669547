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

bool startUp(console::Console& console, ProgramState& program, const Options& options) {
  program.checkDatafile = options.checkDatafile;
  program.extraGlyphs = options.extraGlyphs;
  detectDisplay(console, program, options);
  showTitleScreen(console, program.palette);
  program.datafile.path = locateDatafile(console, program.palette);
  if (program.datafile.path.empty()) return false;
  if (program.checkDatafile && !runIntegrityTest(console, program.datafile.path)) return false;
  charset::openDatafile(program.datafile);
  if (program.extraGlyphs) program.datafile.extension.emplace(program.datafile.path);
  program.workingFile.name.clear();
  program.outputColors = {};
  program.setList = {};
  program.datafile.currentSet = 1;
  charset::loadCharacterSet(program.datafile);
  program.menuSelection = program.menuPosition = MenuItem::selectCharacterSet;
  program.keepMenuScreen = state::KeepMenuScreen::redraw;
  return true;
}

// Under "/EXT" the fields take the digits and punctuation of a set that has them loaded; a
// missing or damaged extension leaves the letters, and the text entry screen says why. The
// letters keep their case under "/EXT" whatever the extension holds: a set without its lower
// case draws them as capitals.
text::EntryCharacters entryCharacters(const ProgramState& program) {
  if (!program.extraGlyphs) return {};
  switch (program.datafile.extensionLoad.state) {
    case charset::ExtensionState::loaded:
      return {.extras = true, .keepCase = true};
    case charset::ExtensionState::missing:
      return {.unavailable = "No digits or punctuation: $SETDATA.EXT is missing", .keepCase = true};
    default:
      return {.unavailable = "No digits or punctuation: $SETDATA.EXT is damaged", .keepCase = true};
  }
}

}  // namespace

state::KeepMenuScreen dispatch(console::Console& console, ProgramState& program) {
  const charset::GlyphLookup glyphs = charset::glyphLookupOf(program.datafile);
  switch (program.menuSelection) {
    case MenuItem::selectCharacterSet:
      selectCharacterSet(console, program.palette, program.datafile, program.setList, program.text);
      break;
    case MenuItem::enterText:
      text::enterText(console, program.palette, program.editModes, glyphs, program.text,
                      entryCharacters(program));
      break;
    case MenuItem::centerText:
      text::centerText(console, program.palette, program.editModes, glyphs, program.text);
      break;
    case MenuItem::previewText:
      text::previewText(console, glyphs, program.text);
      break;
    case MenuItem::writeTextToFile:
      return output::writeTextToFile(console, program.palette, program.editModes,
                                     program.colorDisplay, glyphs, program.text,
                                     program.outputColors, program.workingFile);
    case MenuItem::viewWorkingFile:
      return output::viewWorkingFile(console, program.palette, program.editModes,
                                     program.workingFile);
    case MenuItem::shellToDos:
      return shellToDos(console, program.palette);
    default:
      break;
  }
  return state::KeepMenuScreen::redraw;
}

int runProgram(console::Console& console, ProgramState& program, const Options& options) {
  if (!startUp(console, program, options)) return 1;
  for (;;) {
    if (program.keepMenuScreen == state::KeepMenuScreen::redraw) {
      drawMainScreen(console, program.palette, program.workingFile.name);
    }
    const MenuChoice choice = MainMenu(console, program.palette, program.menuPosition);
    // Esc asks the question of Quit, the bar staying where it was.
    program.menuSelection = choice.key == console::ascii::esc ? MenuItem::quit : choice.item;
    if (program.menuSelection == MenuItem::quit || program.menuSelection == MenuItem::quickExit) {
      const QuitMode mode =
          program.menuSelection == MenuItem::quickExit ? QuitMode::quickExit : QuitMode::ask;
      if (quitPrompt(console, program.palette, mode)) {
        charset::closeDatafile(program.datafile);
        return 0;
      }
      program.keepMenuScreen = state::KeepMenuScreen::keep;
    } else {
      program.keepMenuScreen = dispatch(console, program);
    }
  }
}

}  // namespace app
