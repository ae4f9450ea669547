// The one program-wide state record: everything that outlives an operation.
// Operations read and change it directly; none keeps state of its own between calls.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "console/edit_field.h"
#include "state/character_set.h"
#include "state/one_based.h"
#include "state/palette.h"

namespace state {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

struct ProgramState {
  // Display facts and options, fixed at start-up.
  Palette palette = Palette::colour();
  bool colorDisplay = true;
  bool noColor = false;
  bool checkDatafile = false;  // "/CHK"

  // Character sets.
  std::string datafilePath;
  OpenFile datafileChannel;
  CharacterSet characterSet;
  int currentSet = 1;
  int listPage = 1;
  int listRow = 1;

  // The text and its layout.
  OneBased<std::string, kMaxTextLines> textLines;  // TextLines(1..7)
  OneBased<int, kMaxTextLines> lineOffset;
  bool longLineFound = false;
  console::EditModes editModes;  // insertMode

  // Output.
  int outputForeground = 7;
  int outputBackground = 0;
  std::string ansiPrefix;
  std::string workingFile;
  std::string workingFilePath;  // where it is on disk: the viewer may find another spelling
  std::string lastWriteExtension;

  // The main loop.
  int menuSelection = 1;
  int menuPosition = 1;
  int keepMenuScreen = 0;
};

}  // namespace state
