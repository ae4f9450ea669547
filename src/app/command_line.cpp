#include "app/command_line.h"

#include "charset/line_rules.h"
#include "console/keys.h"

namespace app {

std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    if (!joined.empty()) joined += ' ';
    joined += argument;
  }
  return console::upperCased(std::string(charset::withoutLeadingBlanks(joined)));
}

Options parseOptions(const std::string& commandLine, const char* noColorVariable) {
  Options options;
  for (const state::SwitchName& known : state::kSwitchNames) {
    if (commandLine.find(known.name) != std::string::npos) options.*known.flag = true;
  }
  if (state::noColorAsked(noColorVariable)) options.noColor = true;
  return options;
}

std::string usageText() {
  return "Usage: kaligron [/NC] [/CHK] [/EXT]\n"
         "       kaligron [OPTIONS] [TEXT ...]\n"
         "       kaligron --show FILE\n"
         "Turns short lines of text into big letters and writes them as ANSI art (.ANS)\n"
         "or plain text (.ASC). Needs a terminal of at least 80x25 and a UTF-8 locale.\n"
         "At a terminal, plain words still start the full-screen program. With an\n"
         "argument that starts with '-', or when standard input or output is not a\n"
         "terminal, it is a filter: it draws TEXT, or each line of standard input, in\n"
         "big letters on standard output, without the terminal.\n"
         "\n"
         "Options found anywhere on the command line, in either case:\n"
         "  /NC        no colour: the monochrome palette, no colours on standard output\n"
         "  /CHK       test the character-set datafile first\n"
         "  /EXT       digits, punctuation and lower case too (standard output has them)\n"
         "\n"
         "  -h, --help           show this text\n"
         "  -V, -v, --version    show the version\n"
         "\n"
         "Options for standard output:\n"
         "  -f, --font SET       set number 1-54, or its name (see --list); default 1;\n"
         "                       any other name or a path is a FIGfont (below)\n"
         "  -E, --export FORMAT  utf8 (default), ans, asc or html\n"
         "  -c, --center         centre each line\n"
         "  -l, --left           each line at the left (the default)\n"
         "  -r, --right          each line flush right within the width\n"
         "  -t, --terminal-width the width of the terminal (else COLUMNS, else 80)\n"
         "      --upper          capitals only (by default the text keeps its case)\n"
         "      --offset N       shift every line N columns right\n"
         "  -w, --width N        the columns a line may take, the offset included\n"
         "                       (default 80, up to 1000; ans and asc always take 80).\n"
         "                       As on the screen, a letter needs its width and its\n"
         "                       advance before the last column: --all tells the -w\n"
         "                       that holds a text on one line\n"
         "      --fg C, --bg C   colours by number or name: foreground 0-15, background\n"
         "                       0-7 (16-31: 0-15 blinking); not both the same\n"
         "      --blink          the letters blink\n"
         "      --gradient C1,C2[,...]  colours blended down each line's rows; each a\n"
         "                       number, a name or #RRGGBB; ans takes the 16 colours\n"
         "      --palette NAME   a gradient: rainbow, fire, ice or metal\n"
         "      --across, --diagonal  the gradient along the columns, or corner to corner\n"
         "      --color-depth D  utf8 gradients in 16, 256 or 24 (24-bit) colours;\n"
         "                       default from COLORTERM and TERM\n"
         "      --color WHEN     auto (colour only on a terminal), always or never\n"
         "      --sauce          -E ans: end with a SAUCE record, with --title T (35),\n"
         "                       --author A (20), --group G (20) in code page 437\n"
         "      --show FILE      an .ANS or .ASC file as UTF-8 with colours, at its\n"
         "                       SAUCE width, else 80 (plain with --color never)\n"
         "  -L, --list           one line per set: number, name, rows, letters a line,\n"
         "                       lines a screen\n"
         "      --all [TEXT]     TEXT, or each set's name, drawn in every set; with -,\n"
         "                       each line of standard input drawn in every set\n"
         "      --export-font SET\n"
         "                       the set as a FIGfont (flf2a, UTF-8, full width) on\n"
         "                       standard output, for figlet -f NAME.flf -w 1000 TEXT:\n"
         "                       the rows of -f SET -w 1000 TEXT, each filled with\n"
         "                       blanks to the line's width (make fonts: all 54)\n"
         "  -                    read standard input (also when no TEXT is given)\n"
         "  --                   the arguments after it are TEXT\n"
         "Letters with diacritics are drawn as their base letters (e for \xC3\xA9, ss for\n"
         "\xC3\x9F); standard error names once the characters a set has no glyph for.\n"
         "Lines too long for the width are broken between words, a word too long between\n"
         "letters. --list takes no TEXT and none of -f, -E ans/asc/html, -c, --offset,\n"
         "-w, --fg and --bg; --all takes no -f; --export-font none of them, nor --list\n"
         "or --all.\n"
         "\n"
         "FIGfonts (.flf, .tlf, zipped too), drawn exactly as FIGlet 2.2.5 draws them:\n"
         "  -f NAME, -f PATH     a name that is no set's, or a path (one holding '/');\n"
         "                       a name is looked for in -d DIR, then KALIGRON_FONTS,\n"
         "                       then /usr/share/figlet and /usr/local/share/figlet,\n"
         "                       as NAME, NAME.flf, NAME.tlf. A set's name picks it:\n"
         "                       -f block is set 1, -f block.flf is FIGlet's block font\n"
         "  -d, --font-dir DIR   look there first\n"
         "  -W, -k, -s, -S, -o   full width, kerning, the font's own layout, smushing\n"
         "                       forced, overlapping (--full-width, --kerning, --smush,\n"
         "                       --force-smush, --overlap)\n"
         "  -m, --layout N       FIGlet's layout number: -1 full width, 0 kerning, 1-63\n"
         "                       smushing rules, below -1 the font's own\n"
         "      --left-to-right, --right-to-left, --font-direction   FIGlet's -L -R -X\n"
         "  -c, -l, -r, -x       centre, left, right, the font's side (--left, --right,\n"
         "                       --font-justify)\n"
         "  -t, --terminal-width the terminal's width instead of -w (COLUMNS not read)\n"
         "  -p, --paragraph      a line end within a paragraph is a blank\n"
         "-L and --all take the FIGfonts found too. ans and asc refuse a font that draws\n"
         "with a character code page 437 lacks. Gradients and --sauce are for the sets.\n"
         "A FIGfont draws the text's letters with diacritics as the font draws them;\n"
         "--upper makes a-z capitals there too.\n"
         "Exit status: 0; 1 when the datafile is missing or corrupt, a FIGfont cannot be\n"
         "read, or a read or write failed; 2 for a bad command line, or an offset or\n"
         "width that leaves no room for the set's widest glyph.\n"
         "\n"
         "Environment:\n"
         "  KALIGRON   the folder that holds the datafile '$SETDATA'\n"
         "  NO_COLOR   when set and not empty, acts as /NC\n"
         "  KALIGRON_FONTS  folders of FIGfonts, separated by ':'\n"
         "\n"
         "The datafile '$SETDATA' is looked for, in order: in the current folder; in\n"
         "/KALIGRON/; in the folder named by KALIGRON; next to the kaligron program;\n"
         "in the installed data folder (" KALIGRON_DATA_DIR
         ").\n"
         "The digits 0-9 and the marks . , ! ? ' \" - + = : ; / ( ) & # @ * % come from\n"
         "'$SETDATA.EXT' beside it.\n"
         "\n"
         "Colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,\n"
         "7 light-grey, 8 dark-grey, 9 light-blue, 10 light-green, 11 light-cyan,\n"
         "12 light-red, 13 light-magenta, 14 yellow, 15 white.\n"
         "Written files are code page 437: ANSI-art viewers show them as they are,\n"
         "and kaligron --show FILE on a UTF-8 terminal.\n";
}

}  // namespace app
