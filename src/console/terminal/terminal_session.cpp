#include "console/terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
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

// The terminal's description, made the current one; nullptr and why when it is unusable.
TERMINAL* describeTerminal(const std::string& name, int fd, std::string& problem) {
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != 0) {
    problem = "this terminal is unknown: TERM=" + name + " is not in the terminal database.";
    return nullptr;
  }
  const char* move = tigetstr("cup");
  if (move == nullptr || move == reinterpret_cast<char*>(-1)) {
    del_curterm(cur_term);
    set_curterm(previous);
    problem = "the full-screen program needs a terminal that can place the cursor; TERM=" + name +
              " cannot.";
    return nullptr;
  }
  return cur_term;
}

// Whether the terminal can show colours at all, as curses judges it.
bool hasColors() {
  return tigetnum("colors") >= 0 && tigetnum("pairs") >= 0 &&
         ((capability("setf") != nullptr && capability("setb") != nullptr) ||
          (capability("setaf") != nullptr && capability("setab") != nullptr) ||
          capability("scp") != nullptr);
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

// A capability's bytes with its padding worked out, as tputs sends them.
std::string* gPadded = nullptr;
int appendPadded(int byte) {
  gPadded->push_back(static_cast<char>(byte));
  return byte;
}
void appendCapability(std::string& out, const char* sequence) {
  if (sequence == nullptr) return;
  gPadded = &out;
  tputs(sequence, 1, appendPadded);
  gPadded = nullptr;
}

std::optional<std::pair<int, int>> windowSize(int fd) {
  winsize window{};
  if (ioctl(fd, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(window.ws_row), static_cast<int>(window.ws_col)};
}

// The tty as the program wants it: raw (Ctrl-C, Ctrl-S and Ctrl-Q arrive as keys), no echo,
// Enter stays CR, and the frame writer's CR LF goes out as it is.
termios programModes(termios modes) {
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// After what is already on its way to the terminal, so that the modes change between bytes
// as they were meant.
void setModes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

}  // namespace

struct TerminalSession::Terminfo {
  TERMINAL* description = nullptr;
  TERMINAL* previous = nullptr;            // the current description before ours
  const char* cursorStyleSet = nullptr;    // Ss
  const char* cursorStyleReset = nullptr;  // Se
  termios found{};                         // the tty's modes before the program
  termios program{};
  bool haveFound = false;
  std::string crashRestore;  // what puts the terminal back from a crash handler
  int rowCount = 24;
  int columnCount = 80;
};

TerminalSession::TerminalSession(const TerminalEndpoints& endpoints)
    : endpoints_(endpoints), terminfo_(std::make_unique<Terminfo>()) {
  Terminfo& t = *terminfo_;
  if (isatty(endpoints.inputFd) == 0 || isatty(endpoints.outputFd) == 0) {
    throw TerminalUnavailable(
        "the full-screen program needs a terminal: its standard input and output must be one.");
  }
  std::string term = endpoints.termName;
  if (term.empty()) {
    const char* env = std::getenv("TERM");
    if (env != nullptr) term = env;
  }
  if (term.empty())
    throw TerminalUnavailable("the full-screen program needs a terminal: TERM is not set.");
  t.previous = cur_term;
  std::string problem;
  t.description = describeTerminal(term, endpoints.outputFd, problem);
  if (t.description == nullptr) throw TerminalUnavailable(problem);

  features_.utf8 = chooseUtf8Locale();
  for (int code = 0; code < 256; ++code) {
    const auto ch = static_cast<wchar_t>(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    const bool printable = features_.utf8 ? wcwidth(ch) == 1 : ch >= 0x20 && ch < 0x7F;
    features_.glyphs[code] = static_cast<char32_t>(printable ? ch : L'?');
  }
  features_.mode = chooseColorMode(hasColors(), tigetnum("colors"), tigetnum("pairs"));
  features_.repeatAscii = repeatsLikeXterm();
  features_.backColorErase = flag("bce");
  features_.autoWrap = !flag("am") || flag("xenl");
  if (const char* kbs = capability("kbs")) backspace_ = kbs;
  // Pasted text then comes marked, and goes into a field as text instead of acting as keys.
  if (capability("BE") != nullptr && capability("BD") != nullptr) {
    pasteOn_ = capability("BE");
    pasteOff_ = capability("BD");
  }
  t.cursorStyleSet = capability("Ss");
  t.cursorStyleReset = capability("Se");
  t.crashRestore = "\033[0m";
  if (t.cursorStyleReset != nullptr) t.crashRestore += t.cursorStyleReset;
  t.crashRestore += kMetaRestore;
  t.crashRestore += pasteOff_;
  if (const char* normal = capability("cnorm")) t.crashRestore += normal;
  if (const char* leave = capability("rmcup")) t.crashRestore += leave;

  const auto window = windowSize(endpoints.outputFd);
  t.rowCount = window ? window->first : tigetnum("lines") > 0 ? tigetnum("lines") : 24;
  t.columnCount = window ? window->second : tigetnum("cols") > 0 ? tigetnum("cols") : 80;

  terminal_signals::install(endpoints.catchSignals);
  t.haveFound = tcgetattr(endpoints.outputFd, &t.found) == 0;
  if (t.haveFound) {
    t.program = programModes(t.found);
    setModes(endpoints.outputFd, t.program);
  }
  send(kMetaSave);
  send(kMetaSet);
  send(pasteOn_);
}

TerminalSession::~TerminalSession() {
  end();
  del_curterm(terminfo_->description);
  set_curterm(terminfo_->previous);
  terminal_signals::uninstall();
}

std::pair<int, int> TerminalSession::size() const {
  return {terminfo_->rowCount, terminfo_->columnCount};
}

bool TerminalSession::readSize() {
  if (ended_) return false;
  const std::pair<int, int> before = size();
  if (const auto now = windowSize(endpoints_.outputFd)) {
    terminfo_->rowCount = now->first;
    terminfo_->columnCount = now->second;
  }
  return size() != before;
}

// The terminal's start-up: the line-drawing set ready, the alternate screen, no scrolling
// region left by an earlier program, plain attributes, no insert mode, the margin as terminfo
// describes it, and a clear.
void TerminalSession::startScreen() {
  std::string bytes;
  appendCapability(bytes, capability("enacs"));
  appendCapability(bytes, capability("smcup"));
  if (const char* region = capability("csr")) {
    appendCapability(bytes, tiparm(region, 0, terminfo_->rowCount - 1));
  }
  appendCapability(bytes, capability("sgr0"));
  appendCapability(bytes, capability("rmir"));
  if (capability("smam") != nullptr && capability("rmam") != nullptr) {
    appendCapability(bytes, capability(flag("am") ? "smam" : "rmam"));
  }
  appendCapability(bytes, capability("clear"));
  send(bytes);
  screenStarted_ = true;
  if (endpoints_.catchSignals) {
    terminal_signals::armCrashRestore(endpoints_.outputFd, terminfo_->crashRestore,
                                      terminfo_->haveFound ? &terminfo_->found : nullptr);
  }
}

void TerminalSession::showCursor(bool visible, bool underline) {
  if (!visible) {
    if (cursorVisibility_ != 0) sendCapability("civis");
    cursorVisibility_ = 0;
    return;
  }
  const int style = underline ? kUnderlineCursor : kBlockCursor;
  if (terminfo_->cursorStyleSet != nullptr && style != cursorStyle_) {
    if (const char* sequence = tiparm(terminfo_->cursorStyleSet, style)) send(sequence);
    cursorStyle_ = style;
  }
  if (cursorVisibility_ != 1) sendCapability("cnorm");
  cursorVisibility_ = 1;
}

void TerminalSession::sound() {
  sendCapability(capability("bel") != nullptr ? "bel" : "flash");
}

std::string TerminalSession::rowStart(int row) const {
  const char* move = capability("cup");
  const char* sequence = move != nullptr ? tiparm(move, row - 1, 0) : nullptr;
  return sequence != nullptr ? sequence : "\r\n";
}

void TerminalSession::suspend() {
  if (ended_) return;
  giveBack();
}

void TerminalSession::resume() {
  if (ended_) return;
  takeModes();
  screenStarted_ = false;
}

void TerminalSession::setModesAgain() {
  if (ended_ || !screenStarted_) return;
  takeModes();
}

void TerminalSession::takeModes() {
  if (terminfo_->haveFound) setModes(endpoints_.outputFd, terminfo_->program);
  send(kMetaSet);
  send(pasteOn_);
  cursorStyle_ = -1;
  cursorVisibility_ = -1;
}

void TerminalSession::end() {
  if (ended_) return;
  giveBack();
  ended_ = true;
}

// The terminal as on exit: cursor shape and meta mode; the cursor at the bottom, visible,
// the alternate screen left, the keypad in its normal mode; then the tty's own modes.
void TerminalSession::giveBack() {
  terminal_signals::disarmCrashRestore();
  if (terminfo_->cursorStyleReset != nullptr && cursorStyle_ != -1) {
    send(terminfo_->cursorStyleReset);
  }
  send(kMetaRestore);
  send(pasteOff_);
  if (screenStarted_) {
    std::string bytes = rowStart(terminfo_->rowCount);
    if (cursorVisibility_ != 1) appendCapability(bytes, capability("cnorm"));
    appendCapability(bytes, capability("rmcup"));
    bytes.push_back('\r');
    appendCapability(bytes, capability("rmkx"));
    send(bytes);
  }
  if (terminfo_->haveFound) setModes(endpoints_.outputFd, terminfo_->found);
  cursorStyle_ = -1;
  cursorVisibility_ = -1;
  screenStarted_ = false;
}

void TerminalSession::sendCapability(const char* name) const {
  std::string bytes;
  appendCapability(bytes, capability(name));
  send(bytes);
}

void TerminalSession::send(std::string_view bytes) const {
  writeAll(endpoints_.outputFd, bytes);
}

}  // namespace console
