// What a first use of the command line meets: the help and version under their short names,
// a help that fits an 80-column terminal and says true things, the way to standard output
// when there is no terminal, and examples in the manual and the README that run as written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "support/cli_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CliInput;
using testsupport::CliResult;
using testsupport::linesOf;

CliResult kaligron(const std::vector<std::string>& arguments, const CliInput& input = {}) {
  return testsupport::runCli(KALIGRON_BINARY, arguments, input);
}

TEST(CommandLineHelp, ShortNamesOfHelpAndVersion) {
  const CliResult help = kaligron({"--help"});
  const CliResult version = kaligron({"--version"});
  ASSERT_EQ(help.status, 0);
  ASSERT_EQ(version.status, 0);
  EXPECT_EQ(help.out, app::usageText());
  for (const char* name : {"-h"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kaligron({name}).out, help.out);
  }
  for (const char* name : {"-V", "-v"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kaligron({name}).out, version.out);
  }
}

// The help and the version fail as a drawing does when standard output does: status 1 and one
// line on standard error, or nothing said when the reader went away.
TEST(CommandLineHelp, AFailedWriteOfHelpOrVersionIsTold) {
  CliInput full, closed, gone;
  full.outputPath = "/dev/full";
  closed.closedDescriptors = {1};
  gone.closedOutput = true;
  struct Case {
    const char* name;
    const CliInput& input;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"a full disk", full, "kaligron: standard output: No space left on device\n"},
      {"closed", closed, "kaligron: standard output: Bad file descriptor\n"},
      {"the reader gone", gone, ""},
  };
  for (const Case& c : cases) {
    for (const char* name : {"--help", "-h", "--version", "-V"}) {
      SCOPED_TRACE(std::string(c.name) + " " + name);
      const CliResult result = kaligron({name}, c.input);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, c.err);
    }
  }
}

// No line wraps on an 80-column terminal, and what the help says is found in either case is.
TEST(CommandLineHelp, FitsAndSaysTrueThings) {
  const std::vector<std::string> lines = linesOf(app::usageText());
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;

  const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("in either case") != l.npos;
  });
  ASSERT_NE(heading, lines.end());
  int listed = 0;
  for (auto line = heading + 1; line != lines.end() && !line->empty(); ++line, ++listed) {
    const std::string name = line->substr(2, line->find(' ', 2) - 2);
    for (const auto change : {::tolower, ::toupper}) {
      std::string spelled = name;
      for (char& ch : spelled) ch = static_cast<char>(change(static_cast<unsigned char>(ch)));
      SCOPED_TRACE(spelled);
      const CliResult result = kaligron({"-L", spelled});
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, kaligron({"-L"}).out);
    }
  }
  EXPECT_GT(listed, 0);
}

// The commands the manual page and the README show, run in a folder of their own with the
// files they read, each with a status 0 and something drawn.
std::vector<std::string> manualExamples() {
  CliInput wide;
  wide.environment = {{"MANWIDTH", "200"}};
  const CliResult page = testsupport::runCli("/usr/bin/man", {"-l", KALIGRON_MANUAL}, wide);
  std::vector<std::string> commands;
  bool inExamples = false;
  for (const std::string& line : linesOf(page.out)) {
    if (!line.empty() && line[0] != ' ') inExamples = line == "EXAMPLES";
    const std::size_t start = line.find_first_not_of(' ');
    if (inExamples && start != std::string::npos && line.compare(start, 9, "kaligron ") == 0) {
      commands.push_back(line.substr(start));
    }
  }
  return commands;
}

std::vector<std::string> readmeExamples() {
  std::ifstream readme(std::string(KALIGRON_SOURCE_DIR) + "/README.md");
  std::vector<std::string> commands;
  bool inCode = false;
  for (std::string line; std::getline(readme, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    if (line.compare(start, 3, "```") == 0) {
      inCode = !inCode;
    } else if (inCode && line.compare(start, 9, "kaligron ") == 0 &&
               line.find(" -", start) != std::string::npos) {
      std::string command = line.substr(start, line.find(" #") - start);
      command.erase(command.find_last_not_of(' ') + 1);
      commands.push_back(command);
    }
  }
  return commands;
}

TEST(CommandLineHelp, TheDocumentedExamplesRun) {
  if (!fs::exists("/usr/bin/man")) GTEST_SKIP() << "man is not installed";
  const std::vector<std::string> manual = manualExamples();
  const std::vector<std::string> readme = readmeExamples();
  EXPECT_GE(manual.size(), 8u);
  EXPECT_GE(readme.size(), 6u);
  const fs::path folder = testsupport::makeTempFolder("examples-");
  for (const char* input : {"titles.txt", "list"}) {
    std::ofstream(folder / input) << "NEWS\nWEATHER\n";
  }
  CliInput there;
  there.folder = folder.string();
  there.environment = {
      {"PATH", fs::path(KALIGRON_BINARY).parent_path().string() + ":/usr/bin:/bin"}};
  std::vector<std::string> commands = manual;
  commands.insert(commands.end(), readme.begin(), readme.end());
  for (std::string command : commands) {
    SCOPED_TRACE(command);
    // The message of the day is this folder's.
    if (const std::size_t motd = command.find("/etc/motd"); motd != std::string::npos) {
      command.replace(motd, 9, "motd");
    }
    const std::size_t into = command.find(" > ");
    const CliResult result = testsupport::runCli("/bin/sh", {"-c", command}, there);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    if (into == std::string::npos) {
      EXPECT_FALSE(result.out.empty());
    } else {
      EXPECT_GT(fs::file_size(folder / command.substr(into + 3)), 0u);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
