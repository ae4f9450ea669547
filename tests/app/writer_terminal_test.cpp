// The real program's writes on a real terminal (tmux), where the file is at its most fragile:
// an Overwrite that aborts or fails, an append to a file that ends in a SAUCE record, and a
// file swapped for a link while the question about it waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/wrapped_program.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::WrappedProgram;

constexpr const char* kMenu = "Working File:";

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool ansiloveInstalled() {
  return std::system("command -v ansilove >/dev/null 2>&1") == 0;
}

// What ansilove makes of a file: the height of its picture in text rows (16 pixels each),
// and what `ansilove -s` says of its SAUCE record.
struct Rendering {
  int rows = -1;
  std::string sauce;
};

Rendering renderWithAnsilove(const fs::path& file) {
  Rendering found;
  const fs::path png = file.string() + ".png";
  const std::string quoted = "'" + file.string() + "'";
  if (std::system(
          ("ansilove -q -o '" + png.string() + "' " + quoted + " >/dev/null 2>&1").c_str()) != 0) {
    return found;
  }
  const std::string picture = readBytes(png);
  fs::remove(png);
  if (picture.size() < 24) return found;
  std::uint32_t height = 0;
  for (std::size_t i = 20; i < 24; ++i) {
    height = height << 8 | static_cast<unsigned char>(picture[i]);
  }
  found.rows = static_cast<int>(height / 16);
  const fs::path said = file.string() + ".sauce";
  if (std::system(("ansilove -s " + quoted + " > '" + said.string() + "' 2>&1").c_str()) == 0) {
    found.sauce = readBytes(said);
  }
  fs::remove(said);
  return found;
}

// A SAUCE record of an ANSI file, byte by byte as the format lays it out.
std::string sauceRecord(std::uint32_t fileSize, std::uint16_t lines, std::uint8_t comments) {
  std::string record = "SAUCE00";
  const auto field = [&record](std::string text, std::size_t width) {
    text.resize(width, ' ');
    record += text;
  };
  const auto number = [&record](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) record += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  field("Test Art", 35);
  field("Someone", 20);
  field("Group", 20);
  field("20270104", 8);
  number(fileSize, 4);
  number(1, 1);  // character data
  number(1, 1);  // ANSi
  number(80, 2);
  number(lines, 2);
  number(0, 2);
  number(0, 2);
  number(comments, 1);
  number(0, 1);
  record += std::string(22, '\0');
  return record;
}

class WriterTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { KALIGRON_SKIP_WITHOUT_TMUX(); }

  // The program at its main menu; `shellSetup` runs first in the shell that starts it.
  void start(const std::string& shellSetup = "") {
    std::vector<std::string> command = {KALIGRON_BINARY};
    if (!shellSetup.empty()) {
      command = {"/bin/sh", "-c", shellSetup + "; exec \"$0\"", KALIGRON_BINARY};
    }
    run_ = std::make_unique<WrappedProgram>(command);
    waitFor("Press <Return>");
    pane().sendKeys({"Enter"});
    waitFor(kMenu);
  }
  testsupport::TmuxSession& pane() { return run_->session(); }
  fs::path file(const std::string& name) const { return run_->folder() / name; }

  void waitFor(std::string_view text) {
    ASSERT_TRUE(pane().waitForText(text, 10s)) << "never showed \"" << text << "\":\n"
                                               << pane().capture();
  }

  void enterText(const std::string& text) {
    pane().sendKeys({"e"});
    waitFor("Letters and Spaces ONLY");
    pane().sendText(text);
    pane().sendKeys({"F10"});
    waitFor(kMenu);
  }

  // Esc on a message, and the message gone: a key sent with Esc would make it Alt and that key.
  void dismiss(std::string_view message) {
    pane().sendKeys({"Escape"});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (pane().capture().find(message) != std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
    waitFor(kMenu);
  }

  void answer(const char* letter) {
    pane().sendText(letter);
    pane().sendKeys({"Enter"});
  }

  // Write, the format (ANSI without colours, or ASCII) and the name typed.
  void writeTo(const std::string& name, bool ansi) {
    pane().sendKeys({"w"});
    waitFor("Save as format for");
    pane().sendKeys({ansi ? "T" : "A"});
    if (ansi) {
      waitFor("<F10> Finish");
      pane().sendKeys({"Escape"});
    }
    // The working file may be offered first: N asks for a name.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      const std::string shown = pane().capture();
      if (shown.find("Enter filename to save as:") != std::string::npos) break;
      if (shown.find("ppend to") != std::string::npos) answer("n");
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no name asked for:\n" << shown;
      std::this_thread::sleep_for(20ms);
    }
    pane().sendText(name);
    pane().sendKeys({"Enter"});
  }

  // The file's bytes once they are `expected`, or what it holds after a while.
  std::string bytesOnceThey(const fs::path& path, const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::string bytes = readBytes(path);
    while (bytes != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
      bytes = readBytes(path);
    }
    return bytes;
  }

  // The picture part of the viewer's first page of a file, row by row.
  std::vector<std::string> viewed(const std::string& name) {
    pane().sendKeys({"v"});
    waitFor("Enter filename to view:");
    // The field starts with the working file's name, the cursor on its first letter.
    for (int i = 0; i < 12; ++i) pane().sendKeys({"DC"});
    pane().sendText(name);
    pane().sendKeys({"Enter"});
    waitFor("<PgUp>  <Esc>");
    std::vector<std::string> rows = testsupport::paneRows(pane().capture());
    rows.pop_back();  // the viewer's own line
    dismiss("<PgUp>  <Esc>");
    return rows;
  }

  void quit() {
    pane().sendKeys({"x"});
    EXPECT_EQ(run_->waitForStatus(10s), 0);
  }

  static void report(const std::string& row, const std::string& outcome) {
    std::printf("[write on the terminal] %-52s %s\n", row.c_str(), outcome.c_str());
    std::fflush(stdout);
  }

  std::unique_ptr<WrappedProgram> run_;
};

// An Overwrite that cannot complete leaves the file byte for byte as it was.
TEST_F(WriterTerminalTest, AnOverwriteThatAbortsOrFailsLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::string shellSetup;
    bool longLine;      // the text written in set 47, where its line is too long
    const char* shown;  // what the program says
  };
  const Case cases[] = {
      {"long line, Overwrite", "", true, "File Write aborted, Long line(s)"},
      {"file-size limit, Overwrite", "trap - XFSZ; ulimit -f 1", false,
       "Cannot write OLD.ASC: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.shellSetup);
    // Old content under the limit; the new block over it.
    std::string old;
    for (int i = 0; old.size() < 300; ++i) old += "old line " + std::to_string(i) + "\r\n";
    writeBytes(file("OLD.ASC"), old);
    ::chmod(file("OLD.ASC").c_str(), 0640);
    if (c.longLine) {
      enterText("WWWWWWWW");
      pane().sendKeys({"s"});
      waitFor("Character size =");
      pane().sendKeys({"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up"});
      waitFor("Max lines per screen = 3");  // set 47; the screen drops keys typed ahead
      pane().sendKeys({"Enter"});
      waitFor(kMenu);
    } else {
      // Seven lines of big letters: far more than the limit's 512 bytes.
      pane().sendKeys({"e"});
      waitFor("Letters and Spaces ONLY");
      for (const char* line : {"AB", "CD", "EF"}) {
        pane().sendText(line);
        pane().sendKeys({"Down"});
      }
      pane().sendKeys({"F10"});
      waitFor(kMenu);
    }
    writeTo("old", false);
    waitFor("ppend to");
    answer("o");
    waitFor(c.shown);
    dismiss(c.shown);
    const std::string left = readBytes(file("OLD.ASC"));
    EXPECT_EQ(left, old);
    EXPECT_EQ(fs::status(file("OLD.ASC")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No file of the write is left beside it.
    int others = 0;
    for (const auto& entry : fs::directory_iterator(run_->folder())) {
      if (entry.path().filename().string().find("OLD.ASC") != std::string::npos) ++others;
    }
    EXPECT_EQ(others, 1);
    report(c.name, std::to_string(old.size()) + " B before, " + std::to_string(left.size()) +
                       " B after" + (left == old ? ", byte for byte" : ", CHANGED"));
    quit();
  }
}

// The answer applies to the file the question was about: a link put in its place meanwhile
// is neither followed nor written through.
TEST_F(WriterTerminalTest, AFileSwappedForALinkWhileTheQuestionWaitsIsNotWritten) {
  for (const char* letter : {"o", "a"}) {
    SCOPED_TRACE(letter);
    start();
    enterText("AB");
    const std::string victim = "the victim's own words\r\n";
    writeBytes(file("victim.txt"), victim);
    writeBytes(file("X.ANS"), "an old block\r\n");
    writeTo("x", true);
    waitFor("ppend to");
    fs::remove(file("X.ANS"));
    fs::create_symlink("victim.txt", file("X.ANS"));
    answer(letter);
    waitFor("Cannot open X.ANS: replaced since the question");
    dismiss("Cannot open X.ANS");
    const std::string left = readBytes(file("victim.txt"));
    EXPECT_EQ(left, victim);
    EXPECT_TRUE(fs::is_symlink(file("X.ANS")));
    report(std::string("link planted at the question, answer ") + letter,
           left == victim ? "message shown, victim.txt untouched" : "victim.txt WRITTEN");
    quit();
  }
}

// Appending to a file that ends in a SAUCE record: the block goes before the record's
// end-of-file mark, and the record stays last with its FileSize and line count up to date.
// A file without a valid record is appended to as ever.
TEST_F(WriterTerminalTest, AnAppendGoesBeforeASauceRecordWhichStaysLastAndUpToDate) {
  if (!ansiloveInstalled()) GTEST_SKIP() << "ansilove is not installed (apt-get install ansilove)";
  const std::string comment = "COMNT" + std::string("a comment line").append(50, ' ');
  // Art whose size holds the byte 26 (2074 = 0x081A), its colour changes taking no cells.
  std::string art = "OLD ART\r\n\x1b[00m";
  while (art.size() < 2074) art += "\x1b[0m";
  struct Case {
    const char* name;
    std::string data;     // the art before any end-of-file mark
    std::string trailer;  // what follows it; the record's FileSize and lines are given below
    bool valid;           // a record the append keeps last
    std::uint16_t lines;
    bool shown = true;  // the block in view: not after a mark 129 or more bytes from the end
  };
  const std::string small = "OLD ART\r\n";
  const std::vector<Case> cases = {
      {"record", small, "\x1a" + sauceRecord(9, 1, 0), true, 1},
      {"record with comments", small, "\x1a" + comment + sauceRecord(9, 1, 1), true, 1},
      {"FileSize holding 26", art, "\x1a" + sauceRecord(2074, 27, 0), true, 27},
      {"26 lines", small, "\x1a" + sauceRecord(9, 26, 0), true, 26},
      {"no record", small, "", false, 0},
      // As ever: from the mark on when it is among the last 128 bytes, else at the end,
      // after a mark that every viewer stops at.
      {"record-like tail, cut short", small, "\x1a" + sauceRecord(9, 1, 0).substr(0, 60), false, 0},
      {"record-like tail, version 01", small,
       "\x1a"
       "SAUCE01" +
           sauceRecord(9, 1, 0).substr(7),
       false, 0, false},
  };
  start();
  enterText("AB");
  writeTo("plain", true);
  waitFor("Working File:  PLAIN.ANS");
  // A block ends with the line holding one blank.
  std::string block;
  for (int i = 0; i < 500 && !block.ends_with(" \r\n"); ++i) {
    std::this_thread::sleep_for(20ms);
    block = readBytes(file("PLAIN.ANS"));
  }
  ASSERT_TRUE(block.ends_with(" \r\n"));
  waitFor(kMenu);
  const int blockLines = renderWithAnsilove(file("PLAIN.ANS")).rows;
  ASSERT_GT(blockLines, 0);
  const std::vector<std::string> blockViewed = viewed("PLAIN.ANS");

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string name = "S" + std::to_string(i + 1) + ".ANS";
    writeBytes(file(name), c.data + c.trailer);
    writeTo("s" + std::to_string(i + 1), true);
    waitFor("ppend to");
    answer("a");
    std::string expected;
    if (c.valid) {
      // The trailer again, with the data's new size and the lines the block adds.
      std::string trailer = c.trailer;
      const std::size_t record = trailer.size() - 128;
      const auto size = static_cast<std::uint32_t>(c.data.size() + block.size());
      for (int b = 0; b < 4; ++b) trailer[record + 90 + b] = static_cast<char>(size >> (8 * b));
      const auto lines = static_cast<std::uint16_t>(c.lines + blockLines);
      trailer[record + 98] = static_cast<char>(lines & 0xFF);
      trailer[record + 99] = static_cast<char>(lines >> 8);
      expected = c.data + block + trailer;
    } else if (c.shown) {
      expected = c.data + block;
    } else {
      expected = c.data + c.trailer + block;
    }
    const std::string bytes = bytesOnceThey(file(name), expected);
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "the file differs from the expected bytes";
    waitFor(kMenu);

    // ansilove draws the old art and the block, and reads the record.
    const Rendering shown = renderWithAnsilove(file(name));
    writeBytes(file("alone.ans"), c.shown ? c.data + block : c.data);
    EXPECT_EQ(shown.rows, renderWithAnsilove(file("alone.ans")).rows);
    if (c.valid) {
      EXPECT_NE(shown.sauce.find("Id: SAUCE v00"), std::string::npos) << shown.sauce;
      EXPECT_NE(shown.sauce.find("Tinfo2: " + std::to_string(c.lines + blockLines)),
                std::string::npos)
          << shown.sauce;
    }
    // So does the viewer: the block's rows follow the old art.
    const std::vector<std::string> rows = viewed(name);
    bool blockShown = false;
    for (std::size_t at = 0; at + 3 <= rows.size() && !blockShown; ++at) {
      blockShown = rows[at] == blockViewed[0] && rows[at + 1] == blockViewed[1] &&
                   rows[at + 2] == blockViewed[2];
    }
    EXPECT_EQ(blockShown, c.shown) << pane().capture();
    report(c.name,
           std::string(bytes == expected ? "bytes as expected" : "BYTES DIFFER") + " | ansilove " +
               std::to_string(shown.rows) + " rows" +
               (c.valid ? (shown.sauce.find("Id: SAUCE") != std::string::npos ? ", record read"
                                                                              : ", NO RECORD")
                        : "") +
               (blockShown ? " | viewer shows the block" : " | viewer: block after the mark"));
  }
  quit();
}

}  // namespace
