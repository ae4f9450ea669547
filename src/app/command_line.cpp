#include "app/command_line.h"

#include "console/keys.h"

namespace app {

std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  const auto first = joined.find_first_not_of(' ');
  return console::upperCased(first == std::string::npos ? std::string() : joined.substr(first));
}

Options parseOptions(const std::string& commandLine, const char* noColorVariable) {
  Options options;
  options.noColor = commandLine.find("/NC") != std::string::npos ||
                    (noColorVariable != nullptr && noColorVariable[0] != '\0');
  options.checkDatafile = commandLine.find("/CHK") != std::string::npos;
  return options;
}

std::string usageText() {
  return "Usage: kaligron [/NC] [/CHK]\n"
         "Turns short lines of text into big letters and writes them as ANSI art (.ANS)\n"
         "or plain text (.ASC). Needs a terminal of at least 80x25 and a UTF-8 locale.\n"
         "\n"
         "Options (anywhere on the command line, in either case):\n"
         "  /NC        no colour: the monochrome palette on any display\n"
         "  /CHK       test the character-set datafile at start-up\n"
         "  --help     show this text\n"
         "  --version  show the version\n"
         "\n"
         "Environment:\n"
         "  KALIGRON   the folder that holds the datafile '$SETDATA'\n"
         "  NO_COLOR   when set and not empty, acts as /NC\n"
         "\n"
         "The datafile '$SETDATA' is looked for, in order: in the current folder; in\n"
         "/KALIGRON/; in the folder named by KALIGRON; next to the kaligron program; in the\n"
         "installed data folder (" KALIGRON_DATA_DIR ").\n";
}

}  // namespace app
