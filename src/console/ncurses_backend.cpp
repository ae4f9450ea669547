// The only file that includes <curses.h> and <term.h>: their macros clash with ordinary names.
#include "console/ncurses_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string_view>
#include <system_error>
#include <utility>

#include "console/console_failure.h"
#include "console/cp437.h"
#include "console/display_attributes.h"
#include "console/key_decoder.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take before a lone Esc counts as Esc.
constexpr auto kEscDelay = std::chrono::milliseconds(25);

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

bool chooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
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

bool isBlank(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

int lookIndex(const Cell& cell) {
  return (cell.blink ? 128 : 0) | ((cell.background & 7) << 4) | (cell.foreground & 15);
}

}  // namespace

struct NcursesBackend::State {
  TerminalEndpoints endpoints;
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  ColorMode mode = ColorMode::monochrome;
  bool utf8 = true;
  std::array<wchar_t, 256> glyphs{};
  std::array<std::uint8_t, kRows * kColumns> rendered{};  // the look each cell was given
  std::array<attr_t, 256> attributes{};
  std::array<short, 256> pairs{};
  const char* cursorStyleSet = nullptr;    // Ss
  const char* cursorStyleReset = nullptr;  // Se

  Cells wanted{};
  Cursor wantedCursor{};
  Cursor shownCursor{};
  bool haveWanted = false;
  Cells shown{};
  bool shownValid = false;  // false: the next frame redraws every cell
  bool large = true;
  bool noticeShown = false;
  int cursorVisibility = -1;  // -1: unknown, so the next frame sets it
  int cursorStyle = -1;
  bool ended = false;

  KeyDecoder decoder;
  std::deque<Key> keys;
  Clock::time_point lastByte{};

  // Sequences curses does not know of go straight to the terminal; curses has flushed
  // its own output by then (each frame ends with doupdate), so the order holds.
  void send(const char* sequence) const {
    if (sequence != nullptr) writeAll(endpoints.outputFd, sequence);
  }
  void paint();
  void paintNotice();
  void setBackground(int look);
  void clearForNewScreen();
  void placeCursor();
  void readSize();
  void checkSignals();
  void pump(int timeoutMs);
  void expireIfDue();
  void suspend();
  void resume();
  void end();
  void writeLastScreen();
};

NcursesBackend::NcursesBackend(const TerminalEndpoints& endpoints)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.endpoints = endpoints;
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

  s.utf8 = chooseUtf8Locale();
  for (int code = 0; code < 256; ++code) {
    const auto ch = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    const bool printable = s.utf8 ? wcwidth(ch) == 1 : ch >= 0x20 && ch < 0x7F;
    s.glyphs[code] = printable ? ch : L'?';
  }

  const int outFd = ::dup(endpoints.outputFd);
  const int inFd = ::dup(endpoints.inputFd);
  s.out = outFd >= 0 ? fdopen(outFd, "w") : nullptr;
  s.in = inFd >= 0 ? fdopen(inFd, "r") : nullptr;
  if (s.out == nullptr || s.in == nullptr) {
    for (auto [file, fd] : {std::pair{s.out, outFd}, std::pair{s.in, inFd}}) {
      if (file != nullptr) {
        std::fclose(file);
      } else if (fd >= 0) {
        ::close(fd);
      }
    }
    throw TerminalUnavailable("Kaligron cannot open its terminal.");
  }
  // Our SIGWINCH handler goes first so that curses does not install its own.
  terminal_signals::install(endpoints.catchSignals);
  use_tioctl(TRUE);  // the window size from the tty, not stale LINES/COLUMNS
  s.screen = newterm(term.c_str(), s.out, s.in);
  if (s.screen == nullptr) {
    std::fclose(s.out);
    std::fclose(s.in);
    terminal_signals::uninstall();
    throw TerminalUnavailable("Kaligron cannot use this terminal (TERM=" + term + ").");
  }
  set_term(s.screen);
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Q arrive as keys
  noecho();
  nonl();         // Enter stays CR
  typeahead(-1);  // frames are never postponed because keys are waiting
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);

  if (has_colors()) start_color();
  s.mode = chooseColorMode(has_colors(), COLORS, COLOR_PAIRS);
  if (s.mode != ColorMode::monochrome) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int pair = 1; pair < pairCount(s.mode); ++pair) {
      const PairColors colors = pairColors(s.mode, pair);
      init_pair(static_cast<short>(pair), static_cast<short>(colors.foreground),
                static_cast<short>(colors.background));
    }
  }
  for (int index = 0; index < 256; ++index) {
    const CellLook look = cellLook(s.mode, index & 15, (index >> 4) & 7, (index & 128) != 0);
    s.attributes[index] = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL) |
                          (look.blink ? A_BLINK : A_NORMAL);
    s.pairs[index] = static_cast<short>(look.pair);
  }

  if (const char* kbs = capability("kbs")) s.decoder.setBackspace(kbs);
  s.cursorStyleSet = capability("Ss");
  s.cursorStyleReset = capability("Se");
  s.send(kMetaSave);
  s.send(kMetaSet);
  s.large = LINES >= kRows && COLS >= kColumns;
}

NcursesBackend::~NcursesBackend() {
  State& s = *state_;
  s.end();
  set_term(s.screen);
  delscreen(s.screen);
  std::fclose(s.out);
  std::fclose(s.in);
  terminal_signals::uninstall();
}

DisplayFacts NcursesBackend::displayFacts() const {
  DisplayFacts facts;
  facts.monochromeAdapter = state_->mode == ColorMode::monochrome;
  facts.cursorBottomLine = facts.monochromeAdapter ? 12 : 7;
  return facts;
}

void NcursesBackend::show(const ScreenModel& screen) {
  State& s = *state_;
  s.wanted = screen.cells;
  s.wantedCursor = screen.cursor;
  s.haveWanted = true;
  if (terminal_signals::takeResize()) s.readSize();
  s.paint();
}

std::optional<Key> NcursesBackend::pollKey() {
  State& s = *state_;
  s.checkSignals();
  s.pump(0);
  s.expireIfDue();
  if (!s.large) s.keys.clear();
  if (s.keys.empty()) return std::nullopt;
  const Key key = s.keys.front();
  s.keys.pop_front();
  return key;
}

Key NcursesBackend::waitForKey(const ScreenModel& screen) {
  State& s = *state_;
  show(screen);
  for (;;) {
    s.checkSignals();
    if (!s.large) s.keys.clear();
    if (!s.keys.empty()) {
      const Key key = s.keys.front();
      s.keys.pop_front();
      return key;
    }
    int timeoutMs = -1;  // idle: block without a timeout
    if (s.decoder.pending()) {
      const auto left = kEscDelay - (Clock::now() - s.lastByte);
      timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
      if (timeoutMs < 0) timeoutMs = 0;
    }
    s.pump(timeoutMs);
    s.expireIfDue();
  }
}

void NcursesBackend::beep(const ScreenModel& screen) {
  show(screen);
  ::beep();
}

void NcursesBackend::runShell(const ScreenModel& screen) {
  State& s = *state_;
  show(screen);
  std::string shell;
  if (const char* env = std::getenv("SHELL"); env != nullptr && *env != '\0') shell = env;
  if (shell.empty()) shell = "/bin/sh";

  s.suspend();
  int errorPipe[2] = {-1, -1};
  int startError = 0;
  if (pipe2(errorPipe, O_CLOEXEC) != 0) startError = errno;
  pid_t child = -1;
  if (startError == 0) {
    terminal_signals::ignoreInteractive();
    child = fork();
    if (child == 0) {
      terminal_signals::resetInChild();
      if (s.endpoints.inputFd != 0) dup2(s.endpoints.inputFd, 0);
      if (s.endpoints.outputFd != 1) dup2(s.endpoints.outputFd, 1);
      if (s.endpoints.outputFd != 2) dup2(s.endpoints.outputFd, 2);
      char* argv[] = {shell.data(), nullptr};
      execvp(argv[0], argv);
      const int error = errno;
      [[maybe_unused]] const ssize_t written = ::write(errorPipe[1], &error, sizeof error);
      _exit(127);
    }
    if (child < 0) startError = errno;
    ::close(errorPipe[1]);
    if (child > 0) {
      int error = 0;
      ssize_t got;
      do {
        got = ::read(errorPipe[0], &error, sizeof error);
      } while (got < 0 && errno == EINTR);
      if (got == static_cast<ssize_t>(sizeof error)) startError = error;
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    ::close(errorPipe[0]);
    terminal_signals::resumeInteractive();
  }
  s.resume();
  if (startError != 0) {
    throw std::runtime_error("cannot start the shell " + shell + ": " + std::strerror(startError));
  }
}

void NcursesBackend::leave(const ScreenModel& screen) {
  State& s = *state_;
  if (s.ended) return;
  show(screen);
  s.end();
  s.writeLastScreen();
}

void NcursesBackend::State::paint() {
  if (ended) return;
  if (!large) {
    paintNotice();
    return;
  }
  if (haveWanted) clearForNewScreen();
  if (!shownValid && noticeShown) {
    werase(stdscr);  // a larger terminal: nothing but our screen at the top-left
    noticeShown = false;
  }
  bool changed = !shownValid || !(wantedCursor == shownCursor);
  if (haveWanted) {
    for (int row = 0; row < kRows; ++row) {
      const auto begin = wanted.begin() + row * kColumns;
      if (shownValid && std::equal(begin, begin + kColumns, shown.begin() + row * kColumns)) {
        continue;
      }
      for (int column = 0; column < kColumns; ++column) {
        const int i = row * kColumns + column;
        const Cell& cell = wanted[i];
        if (shownValid && cell == shown[i]) continue;
        int look = lookIndex(cell);
        // A blank's foreground cannot be seen: it joins the run on its left when the
        // background is the same, which saves colour changes on the wire.
        if (isBlank(cell.ch) && column > 0 && (rendered[i - 1] & 0x70) == (look & 0x70)) {
          look = rendered[i - 1];
        }
        rendered[i] = static_cast<std::uint8_t>(look);
        changed = true;
        const wchar_t text[2] = {glyphs[cell.ch], L'\0'};
        cchar_t shape;
        setcchar(&shape, text, attributes[look], pairs[look], nullptr);
        mvwadd_wchnstr(stdscr, row, column, &shape, 1);
      }
    }
    shown = wanted;
    shownValid = true;
  }
  if (!changed) return;  // nothing to send: spare curses its look at every line
  placeCursor();
  shownCursor = wantedCursor;
  wnoutrefresh(stdscr);
  doupdate();
}

void NcursesBackend::State::setBackground(int look) {
  cchar_t blank;
  setcchar(&blank, L" ", attributes[look], pairs[look], nullptr);
  wbkgrndset(stdscr, &blank);
}

void NcursesBackend::State::clearForNewScreen() {
  if (shownValid) {
    int changed = 0;
    for (int row = 0; row < kRows; ++row) {
      const auto begin = wanted.begin() + row * kColumns;
      if (std::equal(begin, begin + kColumns, shown.begin() + row * kColumns)) continue;
      for (int i = row * kColumns; i < (row + 1) * kColumns; ++i) {
        if (!(wanted[i] == shown[i])) ++changed;
      }
    }
    if (changed < kRows * kColumns / 2) return;
  }
  std::array<int, 256> blanks{};
  for (const Cell& cell : wanted) {
    if (isBlank(cell.ch)) ++blanks[lookIndex(cell)];
  }
  // Mostly a new screen: first clear it in its commonest blank (a clear or two on a terminal
  // with background colour erase), so that the frame proper sends only the other cells.
  setBackground(static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin()));
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  shownValid = false;
  noticeShown = false;
}

void NcursesBackend::State::placeCursor() {
  if (!wantedCursor.visible) {
    if (cursorVisibility != 0) curs_set(0);
    cursorVisibility = 0;
    return;
  }
  const int bottom = mode == ColorMode::monochrome ? 12 : 7;
  const int style = wantedCursor.startLine >= bottom - 1 ? kUnderlineCursor : kBlockCursor;
  if (cursorStyleSet != nullptr && style != cursorStyle) {
    send(tiparm(cursorStyleSet, style));
    cursorStyle = style;
  }
  if (cursorVisibility != 1) curs_set(1);
  cursorVisibility = 1;
  const int row = std::clamp(wantedCursor.row, 1, kRows) - 1;
  const int column =
      wantedCursor.pendingWrap ? kColumns - 1 : std::clamp(wantedCursor.column, 1, kColumns) - 1;
  wmove(stdscr, row, column);
}

void NcursesBackend::State::paintNotice() {
  const std::string notice = "Kaligron needs " + std::to_string(kColumns) + "x" +
                             std::to_string(kRows) + "; this terminal is " + std::to_string(COLS) +
                             "x" + std::to_string(LINES) + ".";
  setBackground(lookIndex(Cell{}));
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  mvwaddstr(stdscr, 0, 0, notice.c_str());  // wraps on a narrow terminal
  if (cursorVisibility != 0) curs_set(0);
  cursorVisibility = 0;
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown = true;
  shownValid = false;
}

void NcursesBackend::State::readSize() {
  if (ended) return;
  winsize size{};
  if (ioctl(endpoints.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  large = LINES >= kRows && COLS >= kColumns;
  clearok(curscr, TRUE);
  shownValid = false;
  paint();
}

void NcursesBackend::State::checkSignals() {
  if (const int signal = terminal_signals::termination(); signal != 0) throw Interrupted(signal);
  if (terminal_signals::takeResize()) readSize();
}

void NcursesBackend::State::pump(int timeoutMs) {
  pollfd fds[2] = {{endpoints.inputFd, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeoutMs);
  if (ready < 0) {
    if (errno == EINTR || errno == EAGAIN) return;  // a signal: the caller checks the flags
    throw std::system_error(errno, std::generic_category(), "poll on the terminal");
  }
  if (ready == 0) return;
  if (count == 2 && fds[1].revents != 0) terminal_signals::drainWake();
  const short events = fds[0].revents;
  if ((events & POLLIN) != 0) {
    char buffer[256];
    const ssize_t got = ::read(endpoints.inputFd, buffer, sizeof buffer);
    if (got > 0) {
      lastByte = Clock::now();
      for (const Key key : decoder.feed(std::string_view(buffer, static_cast<std::size_t>(got)))) {
        keys.push_back(key);
      }
      return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    throw Interrupted(SIGHUP);  // end of input: the terminal hung up
  }
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw Interrupted(SIGHUP);
}

void NcursesBackend::State::expireIfDue() {
  if (!decoder.pending() || Clock::now() - lastByte < kEscDelay) return;
  for (const Key key : decoder.expire()) keys.push_back(key);
}

void NcursesBackend::State::suspend() {
  if (cursorStyleReset != nullptr && cursorStyle != -1) send(cursorStyleReset);
  send(kMetaRestore);
  def_prog_mode();
  endwin();  // cursor visible again, shell modes back
  cursorStyle = -1;
  cursorVisibility = -1;
}

void NcursesBackend::State::resume() {
  // An interactive shell may have left its own process group in the foreground.
  if (tcgetpgrp(endpoints.outputFd) != getpgrp()) {
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &previous);
    tcsetpgrp(endpoints.outputFd, getpgrp());
    sigaction(SIGTTOU, &previous, nullptr);
  }
  reset_prog_mode();
  send(kMetaSet);
  decoder = KeyDecoder{};
  if (const char* kbs = capability("kbs")) decoder.setBackspace(kbs);
  readSize();  // the size may have changed meanwhile; repaints every cell
}

void NcursesBackend::State::end() {
  if (ended || screen == nullptr) return;
  if (cursorStyleReset != nullptr && cursorStyle != -1) send(cursorStyleReset);
  send(kMetaRestore);
  endwin();
  ended = true;
}

void NcursesBackend::State::writeLastScreen() {
  std::string text;
  auto add = [&text](const char* sequence) {
    if (sequence != nullptr) text += sequence;
  };
  add(capability("clear"));
  const char* reset = capability("sgr0");
  const char* bold = capability("bold");
  const char* reverse = capability("rev");
  const char* blinking = capability("blink");
  const char* setForeground = capability("setaf");
  const char* setBackground = capability("setab");
  int lastLook = -1;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = wanted[(row - 1) * kColumns + (column - 1)];
      const int index = lookIndex(cell);
      if (index != lastLook) {
        const CellLook look = cellLook(mode, cell.foreground, cell.background, cell.blink);
        add(reset);
        if (look.bold) add(bold);
        if (look.reverse) add(reverse);
        if (look.blink) add(blinking);
        if (mode != ColorMode::monochrome) {
          const PairColors colors = pairColors(mode, look.pair);
          if (setForeground != nullptr) add(tiparm(setForeground, colors.foreground));
          if (setBackground != nullptr) add(tiparm(setBackground, colors.background));
        }
        lastLook = index;
      }
      const wchar_t glyph = glyphs[cell.ch];
      if (utf8) {
        appendUtf8(text, static_cast<char32_t>(glyph));
      } else {
        text += static_cast<char>(glyph);
      }
    }
    if (row < kRows) text += "\r\n";
  }
  add(reset);
  const char* move = capability("cup");
  const int row = std::clamp(wantedCursor.row, 1, kRows);
  if (move != nullptr) {
    add(tiparm(move, row - 1, 0));
  } else {
    text += "\r\n";
  }
  writeAll(endpoints.outputFd, text);
}

std::unique_ptr<Backend> openTerminal() {
  return std::make_unique<NcursesBackend>(TerminalEndpoints{});
}

}  // namespace console
