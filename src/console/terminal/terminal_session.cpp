#include "console/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>

#include "console/cp437.h"
#include "console/display_attributes.h"
#include "console/terminal_signals.h"

namespace console {
namespace {

// xterm sends Alt as an 8-bit meta byte unless "meta sends escape" (mode 1036) is on;
// the mode is saved first and restored at exit and around the shell.
constexpr const char* kMetaSave = "\033[?1036s";
constexpr const char* kMetaSet = "\033[?1036h";
constexpr const char* kMetaRestore = "\033[?1036r";

// DECSCUSR styles: the PC cursor blinks.
constexpr int kBlockCursor = 1;
constexpr int kUnderlineCursor = 3;

bool codesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type follows the user's locale: the program's texts and messages are
// English whatever the rest of the locale says.
bool chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (codesetIsUtf8()) return true;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return codesetIsUtf8();
}

// A terminfo string, or nullptr when the terminal has none.
const char* capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0') return nullptr;
  return value;
}

bool flag(const char* name) {
  return tigetflag(name) > 0;
}

// What makes the terminal type unusable, if anything.
std::optional<std::string> terminalTypeProblem(const std::string& name, int fd) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != OK) {
    return "Kaligron does not know this terminal: TERM=" + name +
           " is not in the terminal database.";
  }
  const char* move = tigetstr("cup");
  const bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  set_curterm(previous);
  if (!canMove) {
    return "Kaligron needs a terminal that can place the cursor; TERM=" + name + " cannot.";
  }
  return std::nullopt;
}

// rep as xterm has it: the character, then CSI count-1 b.
bool repeatsLikeXterm() {
  const char* rep = capability("rep");
  if (rep == nullptr) return false;
  const char* sample = tiparm(rep, 'x', 5);
  return sample != nullptr && std::strcmp(sample, "x\033[4b") == 0;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone; nothing more to do for it
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A private copy of a descriptor, not handed on to the shell.
FILE* openCopy(int fd, const char* mode) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  FILE* file = fdopen(copy, mode);
  if (file == nullptr) ::close(copy);
  return file;
}

}  // namespace

struct TerminalSession::Curses {
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  const char* cursorStyleSet = nullptr;    // Ss
  const char* cursorStyleReset = nullptr;  // Se
  termios found{};                         // the tty's modes before the program
  bool haveFound = false;
  std::string crashRestore;  // what puts the terminal back from a crash handler
};

TerminalSession::TerminalSession(const TerminalEndpoints& endpoints)
    : endpoints_(endpoints), curses_(std::make_unique<Curses>()) {
  Curses& c = *curses_;
  if (isatty(endpoints.inputFd) == 0 || isatty(endpoints.outputFd) == 0) {
    throw TerminalUnavailable(
        "Kaligron needs a terminal: its standard input and output must be a terminal.");
  }
  std::string term = endpoints.termName;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    if (env != nullptr) term = env;
  }
  if (term.empty()) throw TerminalUnavailable("Kaligron needs a terminal: TERM is not set.");

  // Asked before newterm, which leaks its half-made screen when the type is unknown.
  if (const auto problem = terminalTypeProblem(term, endpoints.outputFd)) {
    throw TerminalUnavailable(*problem);
  }

  features_.utf8 = chooseUtf8Locale();
  for (int code = 0; code < 256; ++code) {
    const auto ch = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    const bool printable = features_.utf8 ? wcwidth(ch) == 1 : ch >= 0x20 && ch < 0x7F;
    features_.glyphs[code] = static_cast<char32_t>(printable ? ch : L'?');
  }

  c.haveFound = tcgetattr(endpoints.outputFd, &c.found) == 0;
  c.out = openCopy(endpoints.outputFd, "w");
  c.in = openCopy(endpoints.inputFd, "r");
  if (c.out == nullptr || c.in == nullptr) {
    if (c.out != nullptr) std::fclose(c.out);
    if (c.in != nullptr) std::fclose(c.in);
    throw TerminalUnavailable("Kaligron cannot open its terminal.");
  }
  // Our handlers go first so that curses does not install its own (SIGWINCH, SIGTSTP).
  terminal_signals::install(endpoints.catchSignals);
  use_tioctl(TRUE);  // the window size from the tty, not stale LINES/COLUMNS
  c.screen = newterm(term.c_str(), c.out, c.in);
  if (c.screen == nullptr) {
    std::fclose(c.out);
    std::fclose(c.in);
    terminal_signals::uninstall();
    throw TerminalUnavailable("Kaligron cannot use this terminal (TERM=" + term + ").");
  }
  set_term(c.screen);
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Q arrive as keys
  noecho();
  nonl();         // Enter stays CR
  typeahead(-1);  // frames are never postponed because keys are waiting
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);

  // No start_color: curses draws nothing, and without colours its start-up clear is a
  // plain clear even where the terminal has no bce.
  features_.mode = chooseColorMode(has_colors(), tigetnum("colors"), tigetnum("pairs"));
  features_.repeatAscii = repeatsLikeXterm();
  features_.backColorErase = flag("bce");
  features_.autoWrap = !flag("am") || flag("xenl");

  if (const char* kbs = capability("kbs")) backspace_ = kbs;
  c.cursorStyleSet = capability("Ss");
  c.cursorStyleReset = capability("Se");
  c.crashRestore = "\033[0m";
  if (c.cursorStyleReset != nullptr) c.crashRestore += c.cursorStyleReset;
  c.crashRestore += kMetaRestore;
  if (const char* normal = capability("cnorm")) c.crashRestore += normal;
  if (const char* leave = capability("rmcup")) c.crashRestore += leave;
  send(kMetaSave);
  send(kMetaSet);
}

TerminalSession::~TerminalSession() {
  Curses& c = *curses_;
  end();
  set_term(c.screen);
  delscreen(c.screen);
  std::fclose(c.out);
  std::fclose(c.in);
  terminal_signals::uninstall();
}

std::pair<int, int> TerminalSession::size() const {
  return {LINES, COLS};
}

bool TerminalSession::readSize() {
  if (ended_) return false;
  const std::pair<int, int> before = size();
  winsize window{};
  if (ioctl(endpoints_.outputFd, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 &&
      window.ws_col > 0) {
    resizeterm(window.ws_row, window.ws_col);
  }
  return size() != before;
}

// curses' first update after start or resume sends its start-up sequences (alternate
// screen, scrolling region, modes). Its own picture stays blank and unchanged, so that it
// never paints over ours; its screen clear is left out, the frame writer clears.
void TerminalSession::startScreen() {
  clearok(curscr, FALSE);
  wnoutrefresh(stdscr);
  doupdate();
  screenStarted_ = true;
  if (endpoints_.catchSignals) {
    terminal_signals::armCrashRestore(endpoints_.outputFd, curses_->crashRestore,
                                      curses_->haveFound ? &curses_->found : nullptr);
  }
}

void TerminalSession::showCursor(bool visible, bool underline) {
  if (!visible) {
    if (cursorVisibility_ != 0) curs_set(0);
    cursorVisibility_ = 0;
    return;
  }
  const int style = underline ? kUnderlineCursor : kBlockCursor;
  if (curses_->cursorStyleSet != nullptr && style != cursorStyle_) {
    if (const char* sequence = tiparm(curses_->cursorStyleSet, style)) send(sequence);
    cursorStyle_ = style;
  }
  if (cursorVisibility_ != 1) curs_set(1);
  cursorVisibility_ = 1;
}

void TerminalSession::sound() {
  ::beep();
}

std::string TerminalSession::rowStart(int row) const {
  const char* move = capability("cup");
  const char* sequence = move != nullptr ? tiparm(move, row - 1, 0) : nullptr;
  return sequence != nullptr ? sequence : "\r\n";
}

void TerminalSession::suspend() {
  if (ended_) return;
  terminal_signals::disarmCrashRestore();
  if (curses_->cursorStyleReset != nullptr && cursorStyle_ != -1) {
    send(curses_->cursorStyleReset);
  }
  send(kMetaRestore);
  def_prog_mode();
  endwin();  // cursor visible again, alternate screen left, shell modes back
  cursorStyle_ = -1;
  cursorVisibility_ = -1;
  screenStarted_ = false;
}

void TerminalSession::resume() {
  if (ended_) return;
  reset_prog_mode();
  send(kMetaSet);
  screenStarted_ = false;
}

void TerminalSession::setModesAgain() {
  if (ended_ || !screenStarted_) return;
  reset_prog_mode();
  send(kMetaSet);
  cursorStyle_ = -1;
  cursorVisibility_ = -1;
}

void TerminalSession::end() {
  if (ended_ || curses_->screen == nullptr) return;
  terminal_signals::disarmCrashRestore();
  if (curses_->cursorStyleReset != nullptr && cursorStyle_ != -1) {
    send(curses_->cursorStyleReset);
  }
  send(kMetaRestore);
  endwin();
  ended_ = true;
}

// The picture and sequences curses does not know of go straight to the terminal; curses
// flushes its own few writes (start-up, cursor visibility, bell) at once, so the order holds.
void TerminalSession::send(std::string_view bytes) const {
  writeAll(endpoints_.outputFd, bytes);
}

}  // namespace console
