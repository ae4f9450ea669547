// The full-screen program with "/EXT": a text of letters in both cases, digits and punctuation
// typed, centred, previewed and written shows and writes what the command line prints for it,
// and without the switch the fields keep to capitals and blanks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/program_state.h"
#include "charset/extension_layout.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "output/block_layout.h"
#include "support/cli_test_support.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace scan = console::scan;
using testsupport::kaligron;
using testsupport::linesOf;

class ExtraGlyphsProgramTest : public testsupport::ConsoleTest {
 protected:
  app::ProgramState program;
  testsupport::TempFolder folder;

  void SetUp() override {
    backend.recordWaits = true;
    setenv("KALIGRON", fs::path(KALIGRON_DATAFILE).parent_path().c_str(), 1);
    previous_ = fs::current_path();
    fs::current_path(folder.path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    unsetenv("KALIGRON");
  }

  // Each key typed once the program waits, so that no flush of the screens drops it.
  void type(std::string_view text) {
    for (const char ch : text) {
      pause();
      keys(std::string(1, ch));
    }
  }
  void press(std::uint8_t scanCode) {
    pause();
    key(scanCode);
  }
  void run(const std::string& commandLine) {
    app::runProgram(con, program, app::parseOptions(app::commandLineText({commandLine}), nullptr));
  }

  // Each wait that showed `shown` on row 25, as rows 1-23 in UTF-8 without trailing blanks.
  std::vector<std::vector<std::string>> pictures(std::string_view shown) const {
    std::vector<std::vector<std::string>> found;
    for (const auto& screen : backend.waits) {
      if (screen.rowText(25).find(shown) == std::string::npos) continue;
      std::vector<std::string> rows;
      for (int r = 1; r <= output::kReadBackRows; ++r) {
        std::string row = screen.rowBytes(r);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(console::toUtf8(row));
      }
      while (!rows.empty() && rows.back().empty()) rows.pop_back();
      found.push_back(rows);
    }
    return found;
  }

  static std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path previous_;
};

// The case is kept, ä (code page 437's 0x84) is stored as its a, £ is not taken.
TEST_F(ExtraGlyphsProgramTest, TypedCentredPreviewedAndWrittenAsTheCommandLineDrawsIt) {
  type("\rE");
  type("H\x84ppy\x9C 2027!");
  press(scan::f10);
  type("C");
  press(scan::alt1);
  press(scan::f10);
  type("P ");
  type("WT");
  press(scan::f5);  // the colour picker's preview, in its 7 on 0
  type(" \rhappy\r");
  type("x");
  run("/ext");

  EXPECT_EQ(program.text.lines(1), "Happy 2027!");
  const std::vector<std::string> centred = {"-f", "1", "-c", "H\xC3\xA4ppy 2027!"};
  const auto printed = kaligron(centred);
  ASSERT_EQ(printed.status, 0) << printed.err;
  // The preview, then the colour picker's through the ANSI console.
  const auto shown = pictures("Press Key ");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], linesOf(printed.out));
  EXPECT_EQ(shown[1], linesOf(printed.out));

  auto asAns = centred;
  asAns.insert(asAns.end() - 1, {"-E", "ans", "--fg", "7", "--bg", "0"});
  EXPECT_EQ(fileBytes("HAPPY.ANS"), kaligron(asAns).out);
  EXPECT_EQ(program.workingFile.name, "HAPPY.ANS");
}

TEST_F(ExtraGlyphsProgramTest, WithoutTheSwitchTheFieldsTakeLettersAndBlanksAlone) {
  type("\rE");
  type("happy 2027!");
  press(scan::f10);
  type("x");
  run("");
  EXPECT_EQ(program.text.lines(1), "HAPPY");
}

TEST_F(ExtraGlyphsProgramTest, AMissingOrDamagedExtensionLeavesTheLettersAndSaysSo) {
  struct ExtensionCase {
    const char* name;
    bool present;
    std::string notice;
  };
  const std::vector<ExtensionCase> cases = {
      {"missing", false, "No digits or punctuation: $SETDATA.EXT is missing"},
      {"set 1's part cut short", true, "No digits or punctuation: $SETDATA.EXT is damaged"},
  };
  const std::string extension = fileBytes(std::string(KALIGRON_DATAFILE) + ".EXT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The current folder is searched first: the datafile there, with or without its extension.
    fs::remove("$SETDATA.EXT");
    folder.write("$SETDATA", fileBytes(KALIGRON_DATAFILE));
    if (c.present) folder.write("$SETDATA.EXT", extension.substr(0, charset::kIndexSize + 10));
    program = {};
    backend.waits.clear();
    type("\rE");
    type("hi 2027!");
    press(scan::f10);
    type("x");
    run("/EXT");
    EXPECT_EQ(program.text.lines(1), "hi");  // drawn as capitals
    ASSERT_GE(backend.waits.size(), 3u);
    const auto& entry = backend.waits[2];
    EXPECT_NE(entry.rowText(11).find("Letters and Spaces ONLY"), std::string::npos);
    EXPECT_NE(entry.rowText(12).find(c.notice), std::string::npos) << entry.rowText(12);
  }
}

}  // namespace
