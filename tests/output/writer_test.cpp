#include "output/writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "output/viewer.h"
#include "output_test_support.h"
#include "support/memory_backend.h"
#include "support/screen_golden.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;

// The block letters 3 rows high: three text lines fill screen rows 1-9.
std::string pictureRow(char left, char right) {
  std::string row = std::string(5, left) + " " + std::string(5, right);
  return row + std::string(80 - row.size(), ' ');
}

std::string ninePictureRows() {
  std::string rows;
  for (const char* pair : {"AB", "CD", "EF"}) {
    for (int k = 0; k < 3; ++k) rows += pictureRow(pair[0], pair[1]);
  }
  return rows;
}

std::string asciiRows(const std::string& ansiRows) {
  std::string rows;
  for (std::size_t at = 0; at < ansiRows.size(); at += 80) rows += ansiRows.substr(at, 79) + "\r\n";
  return rows;
}

class WriterTest : public output_testing::OutputTest {
 protected:
  WriterTest() {
    setText({"AB", "CD", "EF"});
    backend.recordWaits = true;
  }
  void write(std::string_view script) {
    keys(script);
    writeText();
  }
  // The first key wait that showed this text at this place, if one did.
  const console::ScreenModel* waitShowing(int r, int c, std::string_view shown) const {
    for (const auto& screen : backend.waits) {
      if (screen.rowBytes(r).compare(static_cast<std::size_t>(c - 1), shown.size(), shown) == 0) {
        return &screen;
      }
    }
    return nullptr;
  }
  bool sawAt(int r, int c, std::string_view shown) const { return waitShowing(r, c, shown); }
  // That wait's screen against the golden.
  ::testing::AssertionResult shownAsGolden(int r, int c, std::string_view shown,
                                           const std::string& golden) const {
    const console::ScreenModel* screen = waitShowing(r, c, shown);
    if (screen == nullptr) return ::testing::AssertionFailure() << "no wait showed " << shown;
    return testsupport::matchesGolden(*screen, "output", golden);
  }
};

TEST_F(WriterTest, WithoutTextOnlyEscDismissesTheMessage) {
  setText({"", "", ""});
  write("x\r\x1b");
  EXPECT_TRUE(shownAsGolden(18, 26, "No text to write, press <Esc> ", "writer_no_text"));
  EXPECT_EQ(backend.beeps, 1);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(bytesAt(18, 26, 60), std::string(35, ' '));
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
}

TEST_F(WriterTest, AnsiBlockHoldsTheRowsBackToBackInsideTheColourLines) {
  write(
      "x"
      "T"
      "\r"
      "art\r");  // x is ignored at the format prompt; Enter keeps 7 on 0
  EXPECT_EQ(readBytes("ART.ANS"), "\x1b[37;40m\r\n" + ninePictureRows() + "\x1b[0m\r\n \r\n");
  EXPECT_EQ(workingFile.name, "ART.ANS");
  EXPECT_EQ(workingFile.lastWriteExtension, ".ANS");
  EXPECT_EQ(kept, state::KeepMenuScreen::redraw);
  EXPECT_TRUE(
      shownAsGolden(18, 20, "Save as format for <T>hedraw   <A>scii text ", "writer_format"));
  EXPECT_TRUE(shownAsGolden(18, 22, "Enter filename to save as: ", "writer_file_name"));
  EXPECT_TRUE(sawAt(18, 59, ".ANS"));
  EXPECT_TRUE(testsupport::matchesGolden(con.screen(), "output", "writer_written"));
}

TEST_F(WriterTest, StatusLineNamesTheFileBetweenTwoMarkers) {
  write("T\rart\r");
  // "Writing data to " and " ART.ANS " make 25 characters: column 28, markers 25 and 55.
  EXPECT_EQ(bytesAt(25, 25, 55), "\xFE  Writing data to  ART.ANS   \xFE");
  EXPECT_EQ(colorsAt(25, 28), (console::ColorPair{7, 0}));
  EXPECT_EQ(colorsAt(25, 44), (console::ColorPair{0, 7}));
  EXPECT_EQ(colorsAt(25, 25), (console::ColorPair{23, 0}));
}

TEST_F(WriterTest, EscInThePickerWritesNoEscapeSequence) {
  write(
      "T\x1b"
      "art\r");
  EXPECT_EQ(readBytes("ART.ANS"), ninePictureRows() + " \r\n");
}

TEST_F(WriterTest, MonochromeDisplaysSkipThePicker) {
  colorDisplay = false;
  write("Tart\r");  // no colours asked for: the rows alone
  EXPECT_EQ(readBytes("ART.ANS"), ninePictureRows() + " \r\n");
  EXPECT_FALSE(sawAt(18, 14, "\x18 \x19"));
}

TEST_F(WriterTest, AsciiBlockHasRowsOfSeventyNineCharacters) {
  write("aart\r");
  EXPECT_EQ(readBytes("ART.ASC"), asciiRows(ninePictureRows()) + " \r\n");
  EXPECT_EQ(workingFile.name, "ART.ASC");
  EXPECT_EQ(workingFile.lastWriteExtension, "");
  EXPECT_TRUE(sawAt(18, 59, ".ASC"));
}

TEST_F(WriterTest, LeadingBlankRowsAreWrittenAndTrailingOnesNot) {
  setText({"", "AB", ""});
  write(
      "T\x1b"
      "art\r");
  EXPECT_EQ(readBytes("ART.ANS"),
            std::string(3 * 80, ' ') + ninePictureRows().substr(0, 3 * 80) + " \r\n");
}

TEST_F(WriterTest, NamesAreCutCheckedAndUpperCased) {
  struct Case {
    const char* name;
    std::string typed;  // then, where the name is refused, "ok" is typed
    const char* file;
    bool invalid;
  };
  const Case cases[] = {
      {"plain", "art", "ART.ANS", false},
      {"cut at the first dot", "my.txt", "MY.ANS", false},
      {"nothing before the dot asks again", ".txt\rok", "OK.ANS", false},
      {"allowed signs", "$#&@!%()", "$#&@!%().ANS", false},
      {"blank inside", "a b\r\x1bok", "OK.ANS", true},
      {"asterisk", "a*\r\x1bok", "OK.ANS", true},
      {"slash", "a/b\r\x1bok", "OK.ANS", true},
      {"above 127",
       "\x84"
       "x\r\x1bok",
       "OK.ANS", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    output_testing::ScratchFolder own;
    backend.waits.clear();
    workingFile.name.clear();
    write("T\x1b" + c.typed + "\r");
    EXPECT_TRUE(fs::exists(c.file));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    EXPECT_EQ(workingFile.name, c.file);
    EXPECT_EQ(sawAt(20, 19, "Invalid character(s) in filename, Press <Esc> "), c.invalid);
    if (std::string(c.name) == "blank inside") {
      EXPECT_TRUE(shownAsGolden(20, 19, "Invalid character", "writer_invalid_name"));
    }
  }
}

TEST_F(WriterTest, EmptyNameCancelsTheWrite) {
  write("T\r\r");
  EXPECT_TRUE(fs::is_empty("."));
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
  EXPECT_EQ(bytesAt(18, 2, 78), std::string(77, ' '));
}

TEST_F(WriterTest, EscAtTheFormatPromptCancels) {
  write("\x1b");
  EXPECT_TRUE(fs::is_empty("."));
  EXPECT_EQ(kept, state::KeepMenuScreen::keep);
}

TEST_F(WriterTest, OffersTheWorkingFileOnlyToTheFormatLastWritten) {
  write(
      "T\x1b"
      "art\r");
  backend.waits.clear();
  write(
      "T\x1b"
      "\x1b");  // the offer comes up; Esc cancels it
  // 12 + 9 + 34 characters: column 12, A at 13, O at 37, N at 51, answer at 64.
  EXPECT_TRUE(sawAt(18, 12, "<A>ppend to  ART.ANS    <O>verwrite   <N>ew file  [   ]"));
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.back(), "output", "writer_existing_file"));
  EXPECT_EQ(backend.waits.back().at(18, 25).background, 7);
  EXPECT_EQ(backend.waits.back().at(18, 37).foreground, palette.keyColors.foreground);
  EXPECT_EQ(backend.waits.back().cursor.column, 64);

  backend.waits.clear();
  write("A\r");  // an ASCII write after an ANSI one asks for a name instead
  EXPECT_TRUE(sawAt(18, 22, "Enter filename to save as: "));
  EXPECT_FALSE(sawAt(18, 12, "<A>ppend"));
}

TEST_F(WriterTest, AnAsciiWriteOffersAFileTheViewerNamed) {
  writeBytes("NOTES.TXT", "notes\r\n");
  workingFile.name = "NOTES.TXT";
  write(
      "a"
      "a\r");
  EXPECT_EQ(readBytes("NOTES.TXT"), "notes\r\n" + asciiRows(ninePictureRows()) + " \r\n");
  EXPECT_EQ(bytesAt(25, 20, 60).find("Writing data (Append) to  NOTES.TXT "), 2u);
}

TEST_F(WriterTest, TheFileTheViewerFoundUnderAnotherSpellingIsTheOneWritten) {
  const std::string block = asciiRows(ninePictureRows()) + " \r\n";
  struct Case {
    const char* answer;
    std::string left;
  };
  const Case cases[] = {{"a\r", "notes\r\n" + block}, {"o\r", block}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    backend.waits.clear();
    writeBytes("notes.txt", "notes\r\n");
    workingFile.name.clear();
    keys("notes.txt\r\x1b");
    viewFile();
    ASSERT_EQ(workingFile.name, "NOTES.TXT");
    write(std::string("a") + c.answer);
    EXPECT_TRUE(sawAt(18, 12, "<A>ppend to  NOTES.TXT "));
    EXPECT_EQ(readBytes("notes.txt"), c.left);
    EXPECT_FALSE(fs::exists("NOTES.TXT"));
    EXPECT_EQ(workingFile.name, "NOTES.TXT");
  }
}

TEST_F(WriterTest, AppendKeepsEveryOldByte) {
  const std::string old = std::string("old block\r\n \r\n") + '\0' + "\xFF";
  writeBytes("ART.ANS", old);
  write(
      "T\x1b"
      "art\ra\r");
  EXPECT_EQ(readBytes("ART.ANS"), old + ninePictureRows() + " \r\n");
}

TEST_F(WriterTest, AppendWritesFromTheFirstEndOfFileCharacterOfTheLastBytes) {
  struct Case {
    const char* name;
    std::string old;
    std::string kept;
  };
  const std::string far(200, 'x');
  const Case cases[] = {
      {"at the end", "old\x1a", "old"},
      {"before metadata",
       "old\x1a"
       "meta\x1a"
       "data",
       "old"},
      {"beyond the last 128 bytes", "\x1a" + far, "\x1a" + far},
      {"within the last 128 bytes", far + "\x1a" + std::string(127, 'm'), far},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workingFile.name.clear();
    writeBytes("ART.ANS", c.old);
    write(
        "T\x1b"
        "art\ra\r");
    EXPECT_EQ(readBytes("ART.ANS"), c.kept + ninePictureRows() + " \r\n");
  }
}

// The block replaces the content of the file the name stands for, whatever else names it:
// its owner and permissions stay, and so do its other names and a link to it.
TEST_F(WriterTest, OverwriteReplacesTheFilesContentAndKeepsWhatNamesIt) {
  struct Case {
    const char* name;
    const char* target;  // where the content lives; ART.ANS names it
    bool hardLink;
  };
  const Case cases[] = {
      {"a file of its own", "ART.ANS", false},
      {"a file with a second name", "SECOND.ANS", true},
      {"a link to a file in another folder", "elsewhere/REAL.ANS", false},
  };
  fs::create_directory("elsewhere");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workingFile.name.clear();
    writeBytes(c.target, std::string(5000, 'z'));
    ::chmod(c.target, 0604);
    if (c.hardLink) {
      fs::create_hard_link(c.target, "ART.ANS");
    } else if (std::string(c.target) != "ART.ANS") {
      fs::create_symlink(c.target, "ART.ANS");
    }
    write(
        "T\x1b"
        "art\ro\r");
    EXPECT_EQ(readBytes(c.target), ninePictureRows() + " \r\n");
    EXPECT_EQ(readBytes("ART.ANS"), ninePictureRows() + " \r\n");
    EXPECT_EQ(fs::status(c.target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    if (std::string(c.target) != "ART.ANS" && !c.hardLink) {
      EXPECT_TRUE(fs::is_symlink("ART.ANS"));
    }
    // Nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
              c.hardLink ? 3 : 2);
    fs::remove("ART.ANS");
    fs::remove(c.target);
  }
}

TEST_F(WriterTest, OverwriteReplacesALongerContent) {
  writeBytes("ART.ANS", std::string(5000, 'z'));
  write(
      "T\x1b"
      "art\ro\r");
  EXPECT_EQ(readBytes("ART.ANS"), ninePictureRows() + " \r\n");
  EXPECT_EQ(bytesAt(25, 1, 80).find("Writing data (Overwrite) to  ART.ANS "), 21u);
}

TEST_F(WriterTest, TheQuestionWantsALetterAndEnter) {
  writeBytes("ART.ANS", "old");
  struct Case {
    const char* name;
    std::string answer;
    bool written;
    const char* file;
  };
  const Case cases[] = {
      {"N asks for another name", "n\rnew\r", true, "NEW.ANS"},
      {"any other letter is N", "x\rnew\r", true, "NEW.ANS"},
      {"Enter on the empty answer does nothing", "\r\ro\r", true, "ART.ANS"},
      {"Esc cancels after a letter", "a\x1b", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("NEW.ANS");
    writeBytes("ART.ANS", "old");
    workingFile.name.clear();
    write(
        "T\x1b"
        "art\r" +
        c.answer);
    EXPECT_EQ(backend.keysLeft(), 0u);
    EXPECT_EQ(kept, c.written ? state::KeepMenuScreen::redraw : state::KeepMenuScreen::keep);
    if (c.file) {
      EXPECT_EQ(readBytes(c.file), ninePictureRows() + " \r\n");
    }
    if (!c.written) {
      EXPECT_EQ(readBytes("ART.ANS"), "old");
    }
  }
}

TEST_F(WriterTest, ALongLineAbortsTheWriteAfterTheFileWasOpened) {
  struct Case {
    const char* name;
    const char* old;  // nullptr: no file before
    std::string answer;
    std::string left;
  };
  const Case cases[] = {
      {"new file", nullptr, "", ""},
      {"append", "old", "a\r", "old"},
      {"overwrite", "old", "o\r", "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("LONG.ANS");
    if (c.old) writeBytes("LONG.ANS", c.old);
    setText({"ABCDEFGHIJKLMNOPQRST"});
    workingFile.name = "OLD.ASC";
    workingFile.lastWriteExtension = "";
    write(
        "T\r"
        "long\r" +
        c.answer + "x\x1b");
    EXPECT_EQ(readBytes("LONG.ANS"), c.left);
    EXPECT_EQ(workingFile.name, "LONG.ANS");
    EXPECT_EQ(workingFile.lastWriteExtension, "");
    EXPECT_EQ(kept, state::KeepMenuScreen::redraw);
    EXPECT_EQ(bytesAt(25, 1, 77),
              "File Write aborted, Long line(s), edit/adjust text.              Press <Esc> ");
    EXPECT_TRUE(testsupport::matchesGolden(backend.waits.back(), "output", "writer_long_line"));
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
}

TEST_F(WriterTest, AGlyphRowOnRowTwentyFourScrollsThePictureUpBeforeItIsRead) {
  // Six bands of four rows: the last glyph row prints on row 24, its line end scrolls.
  set = output_testing::blockLetters(4);
  setText({"A", "B", "C", "D", "E", "F"});
  write(
      "T\x1b"
      "art\r");
  std::string rows;
  for (const char letter : std::string("ABCDEF")) {
    for (int k = letter == 'A' ? 1 : 0; k < 4; ++k) {
      rows += std::string(5, letter) + std::string(75, ' ');
    }
  }
  ASSERT_EQ(rows.size(), 23u * 80u);
  EXPECT_EQ(readBytes("ART.ANS"), rows + " \r\n");
}

}  // namespace
