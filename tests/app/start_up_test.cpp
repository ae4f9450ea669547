// Start-up: the options, the palette and the title screen.
#include <gtest/gtest.h>

#include "app/art.h"
#include "app/command_line.h"
#include "app/display.h"
#include "app/title_screen.h"
#include "support/cli_process.h"
#include "support/console_fixture.h"
#include "support/screen_golden.h"

namespace {

using testsupport::ConsoleTest;

TEST(CommandLine, OptionsAreFoundAnywhereInEitherCase) {
  struct Case {
    std::vector<std::string> args;
    const char* noColorVariable;
    bool noColor, check;
  };
  const Case cases[] = {
      {{}, nullptr, false, false},
      {{"/nc"}, nullptr, true, false},
      {{"x/NCy"}, nullptr, true, false},
      {{"/chk/nc"}, nullptr, true, true},
      {{"/Chk"}, nullptr, false, true},
      {{"  ", "/c", "hk"}, nullptr, false, false},  // joined with a blank between
      {{}, "1", true, false},
      {{}, "", false, false},
  };
  for (const Case& c : cases) {
    const std::string line = app::commandLineText(c.args);
    SCOPED_TRACE(line);
    const app::Options options = app::parseOptions(line, c.noColorVariable);
    EXPECT_EQ(options.noColor, c.noColor);
    EXPECT_EQ(options.checkDatafile, c.check);
  }
}

TEST(CommandLine, HelpNamesTheInstalledDataFolder) {
  const std::string help = app::usageText();
  EXPECT_NE(help.find(std::string("installed data folder (") + KALIGRON_DATA_DIR + ")"),
            std::string::npos)
      << help;
  EXPECT_EQ(help.find("<prefix>"), std::string::npos) << help;
}

// The version --version prints is the one the screens' banner shows.
TEST(CommandLine, VersionIsTheBannersVersion) {
  const testsupport::CliResult result = testsupport::runCli(KALIGRON_BINARY, {"--version"});
  EXPECT_EQ(result.status, 0);
  const std::string banner = app::kBannerLine;  // "Kaligron  v1.31"
  EXPECT_EQ(result.out, "kaligron " + banner.substr(banner.rfind('v') + 1) + "\n");
}

class DisplayTest : public ::testing::Test {};

TEST_F(DisplayTest, PaletteFollowsTheOptionAndTheAdapter) {
  struct Case {
    const char* name;
    bool monochrome, noColor, colorDisplay;
    console::Palette palette;
  };
  const Case cases[] = {
      {"colour", false, false, true, console::Palette::colour()},
      {"colour with /NC keeps colorDisplay", false, true, true, console::Palette::monochrome()},
      {"monochrome", true, false, false, console::Palette::monochrome()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::MemoryBackend backend({c.monochrome, c.monochrome ? 12 : 7});
    console::Console con(backend);
    app::ProgramState program;
    app::detectDisplay(con, program, app::Options{c.noColor, false});
    EXPECT_EQ(program.colorDisplay, c.colorDisplay);
    EXPECT_EQ(program.palette.menuBarColors, c.palette.menuBarColors);
    EXPECT_EQ(program.palette.bodyColors, c.palette.bodyColors);
  }
  EXPECT_EQ(console::Palette::monochrome().menuBarColors, (console::ColorPair{0, 7}));
}

TEST_F(ConsoleTest, TitleScreenWaitsForEnterOrEsc) {
  backend.pushText("a");
  backend.pushExtended(console::scan::f1);
  backend.pushExtended(console::scan::up);
  backend.pushText("\r");
  backend.recordWaits = true;
  app::showTitleScreen(con, palette);
  EXPECT_EQ(backend.waits.size(), 4u);
  const auto& shown = backend.waits[0];
  EXPECT_TRUE(testsupport::matchesGolden(shown, "app", "title_screen"));
  EXPECT_FALSE(con.screen().cursor.visible);
}

}  // namespace
