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
#include "console/frame_writer.h"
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

// A terminal that has not answered the repeat probe by then never will; after that a cursor
// report is a key (Shift-F3 in xterm looks like one).
constexpr auto kProbeWait = std::chrono::seconds(2);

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

bool flag(const char* name) {
  return tigetflag(name) > 0;
}

// rep as xterm has it: the character, then CSI count-1 b.
bool repeatsLikeXterm() {
  const char* rep = capability("rep");
  if (rep == nullptr) return false;
  const char* sample = tiparm(rep, 'x', 5);
  return sample != nullptr && std::strcmp(sample, "x\033[4b") == 0;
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
  std::optional<FrameWriter> writer;
  const char* cursorStyleSet = nullptr;    // Ss
  const char* cursorStyleReset = nullptr;  // Se

  Cells wanted{};
  Cursor wantedCursor{};
  bool haveWanted = false;
  bool cursesStarted = false;  // curses has sent its start-up (alternate screen, modes)
  bool probeSent = false;
  std::optional<Clock::time_point> probeDue;  // until then a cursor report answers the probe
  std::string heldBack;                       // perhaps the start of the answer
  bool large = true;
  int cursorVisibility = -1;  // -1: unknown, so the next frame sets it
  int cursorStyle = -1;
  bool ended = false;

  KeyDecoder decoder;
  std::deque<Key> keys;
  Clock::time_point lastByte{};

  // The picture and sequences curses does not know of go straight to the terminal; curses
  // flushes its own few writes (start-up, cursor visibility, bell) at once, so the order holds.
  void send(const char* sequence) const {
    if (sequence != nullptr) writeAll(endpoints.outputFd, sequence);
  }
  void paint();
  void startCurses();
  void paintNotice();
  std::optional<std::pair<int, int>> placeCursor();
  void handBack();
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

  // No start_color: curses draws nothing, and without colours its start-up clear is a
  // plain clear even where the terminal has no bce.
  s.mode = chooseColorMode(has_colors(), tigetnum("colors"), tigetnum("pairs"));
  // The picture goes to the terminal through the frame writer; curses keeps the modes.
  TerminalFeatures features;
  features.mode = s.mode;
  features.repeatAscii = repeatsLikeXterm();
  features.backColorErase = flag("bce");
  features.autoWrap = !flag("am") || flag("xenl");
  features.utf8 = s.utf8;
  for (int code = 0; code < 256; ++code)
    features.glyphs[code] = static_cast<char32_t>(s.glyphs[code]);
  s.writer.emplace(features);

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
  // A key typed ahead is taken without a repaint: the frame is shown once the program really
  // has to wait, so a burst of keys costs one frame instead of one per key.
  s.checkSignals();
  s.pump(0);
  s.expireIfDue();
  if (!s.large) s.keys.clear();
  if (s.keys.empty()) show(screen);
  for (;;) {
    s.checkSignals();
    if (!s.large) s.keys.clear();
    if (!s.keys.empty()) {
      const Key key = s.keys.front();
      s.keys.pop_front();
      return key;
    }
    int timeoutMs = -1;  // idle: block without a timeout
    if (s.decoder.pending() || !s.heldBack.empty()) {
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
  // The shell starts on the terminal's own screen: put the last screen there too, so the
  // program's words on it stay in view and the prompt follows them.
  s.writeLastScreen();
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
  if (!cursesStarted) startCurses();
  const auto cursorAt = placeCursor();
  const std::string bytes = haveWanted ? writer->frame(wanted, cursorAt) : std::string();
  writeAll(endpoints.outputFd, bytes);
}

// curses' first update after start or the shell sends its start-up sequences (alternate
// screen, scrolling region, modes). Its own picture stays blank and unchanged, so that it
// never paints over ours; its screen clear is left out, the frame writer clears.
void NcursesBackend::State::startCurses() {
  clearok(curscr, FALSE);
  wnoutrefresh(stdscr);
  doupdate();
  cursesStarted = true;
  writer->forget();
  // Asked once, before the first frame clears the probe away; the answer comes with the keys.
  if (!probeSent && writer->features().repeatAscii && utf8) {
    writeAll(endpoints.outputFd, repeatProbe());
    probeSent = true;
    probeDue = Clock::now() + kProbeWait;
  }
}

// The cursor's visibility and shape; its place, if it is visible, for the frame writer.
std::optional<std::pair<int, int>> NcursesBackend::State::placeCursor() {
  if (!wantedCursor.visible) {
    if (cursorVisibility != 0) curs_set(0);
    cursorVisibility = 0;
    return std::nullopt;
  }
  const int bottom = mode == ColorMode::monochrome ? 12 : 7;
  const int style = wantedCursor.startLine >= bottom - 1 ? kUnderlineCursor : kBlockCursor;
  if (cursorStyleSet != nullptr && style != cursorStyle) {
    send(tiparm(cursorStyleSet, style));
    cursorStyle = style;
  }
  if (cursorVisibility != 1) curs_set(1);
  cursorVisibility = 1;
  const int row = std::clamp(wantedCursor.row, 1, kRows);
  const int column =
      wantedCursor.pendingWrap ? kColumns : std::clamp(wantedCursor.column, 1, kColumns);
  return std::pair{row, column};
}

void NcursesBackend::State::paintNotice() {
  if (!cursesStarted) startCurses();
  std::string notice = "Kaligron needs ";
  notice.append(std::to_string(kColumns))
      .append("x")
      .append(std::to_string(kRows))
      .append("; this terminal is ")
      .append(std::to_string(COLS))
      .append("x")
      .append(std::to_string(LINES))
      .append(".");
  if (cursorVisibility != 0) curs_set(0);
  cursorVisibility = 0;
  // In the console's grey on black, at the top-left; it wraps on a narrow terminal.
  std::string bytes = mode == ColorMode::monochrome ? "\033[0m" : "\033[0;37;40m";
  bytes.append("\033[H\033[2J");
  bytes.append(notice);
  writeAll(endpoints.outputFd, bytes);
  writer->forget();  // the next frame repaints every cell
}

void NcursesBackend::State::readSize() {
  if (ended) return;
  winsize size{};
  if (ioctl(endpoints.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  large = LINES >= kRows && COLS >= kColumns;
  writer->forget();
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
      std::string bytes = std::move(heldBack);
      heldBack.clear();
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (probeDue && lastByte > *probeDue) probeDue.reset();
      if (probeDue) {
        if (const auto repeats = takeRepeatAnswer(bytes)) {
          writer->setRepeatAny(*repeats);
          probeDue.reset();
        } else if (const std::size_t held = unfinishedReport(bytes); held > 0) {
          heldBack = bytes.substr(bytes.size() - held);
          bytes.resize(bytes.size() - held);
        }
      }
      for (const Key key : decoder.feed(bytes)) keys.push_back(key);
      return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    throw Interrupted(SIGHUP);  // end of input: the terminal hung up
  }
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw Interrupted(SIGHUP);
}

void NcursesBackend::State::expireIfDue() {
  if (Clock::now() - lastByte < kEscDelay) return;
  if (!heldBack.empty()) {  // no answer after all: keys, such as a lone Esc
    for (const Key key : decoder.feed(heldBack)) keys.push_back(key);
    heldBack.clear();
  }
  if (!decoder.pending()) return;
  for (const Key key : decoder.expire()) keys.push_back(key);
}

// Before curses gives the terminal back: plain attributes, which curses does not know we
// changed, so that its last clear of the bottom line and the shell are not coloured.
void NcursesBackend::State::handBack() {
  writeAll(endpoints.outputFd, writer->plainAttributes());
  writer->forget();
}

void NcursesBackend::State::suspend() {
  handBack();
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
  cursesStarted = false;
  send(kMetaSet);
  decoder = KeyDecoder{};
  if (const char* kbs = capability("kbs")) decoder.setBackspace(kbs);
  readSize();  // the size may have changed meanwhile; repaints every cell
}

void NcursesBackend::State::end() {
  if (ended || screen == nullptr) return;
  handBack();
  if (cursorStyleReset != nullptr && cursorStyle != -1) send(cursorStyleReset);
  send(kMetaRestore);
  endwin();
  ended = true;
}

// After curses has ended: the last screen again, on the terminal's ordinary screen.
void NcursesBackend::State::writeLastScreen() {
  writer->forget();
  std::string text = writer->frame(wanted, std::nullopt, false);
  text.append(writer->plainAttributes());
  const char* move = capability("cup");
  const int row = std::clamp(wantedCursor.row, 1, kRows);
  if (move != nullptr) {
    text.append(tiparm(move, row - 1, 0));
  } else {
    text.append("\r\n");
  }
  writeAll(endpoints.outputFd, text);
}

void NcursesBackend::throwIfInterrupted() {
  if (const int signal = terminal_signals::endingSignal(state_->endpoints.inputFd)) {
    throw Interrupted(signal);
  }
}

std::unique_ptr<Backend> openTerminal() {
  return std::make_unique<NcursesBackend>(TerminalEndpoints{});
}

}  // namespace console
