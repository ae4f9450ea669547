#include "console/terminal/terminal_backend.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/frame_writer.h"
#include "console/terminal/input_pump.h"
#include "console/terminal/shell_handover.h"

namespace console {
namespace {

// The window-size request (xterm's window operation 8): terminals that allow it become
// 80x25; the others ignore it.
constexpr const char* kAskForFullSize = "\033[8;25;80t";

}  // namespace

struct TerminalBackend::State {
  explicit State(const TerminalEndpoints& endpoints)
      : session(endpoints),
        writer(session.features()),
        input(endpoints.inputFd, session.backspace()) {}

  TerminalSession session;
  FrameWriter writer;
  InputPump input;

  Cells wanted{};
  Cursor wantedCursor{};
  bool haveWanted = false;
  bool probeSent = false;
  bool large = true;

  void paint();
  void startScreen();
  void paintNotice();
  std::optional<std::pair<int, int>> placeCursor();
  void sizeKnown(bool changed);
  void readSize();
  void checkSignals();
  void pump(int timeoutMs);
  void dropKeysWhileSmall();
  void handBack();
  void suspend();
  void resume();
  void stopHere();
  void writeLastScreen();
};

TerminalBackend::TerminalBackend(const TerminalEndpoints& endpoints)
    : state_(std::make_unique<State>(endpoints)) {
  state_->sizeKnown(true);
}

TerminalBackend::~TerminalBackend() {
  state_->handBack();
}

DisplayFacts TerminalBackend::displayFacts() const {
  DisplayFacts facts;
  facts.monochromeAdapter = state_->session.features().mode == ColorMode::monochrome;
  facts.cursorBottomLine = facts.monochromeAdapter ? 12 : 7;
  return facts;
}

void TerminalBackend::show(const ScreenModel& screen) {
  State& s = *state_;
  s.wanted = screen.cells;
  s.wantedCursor = screen.cursor;
  s.haveWanted = true;
  if (terminal_signals::takeResize()) s.readSize();
  s.paint();
}

std::optional<Key> TerminalBackend::pollKey() {
  State& s = *state_;
  s.checkSignals();
  s.pump(0);
  return s.input.next();
}

Key TerminalBackend::waitForKey(const ScreenModel& screen) {
  State& s = *state_;
  // A key typed ahead is taken without a repaint: the frame is shown once the program really
  // has to wait, so a burst of keys costs one frame instead of one per key.
  s.checkSignals();
  s.pump(0);
  std::optional<Key> key = s.input.next();
  if (!key) show(screen);
  while (!key) {
    s.pump(s.input.timeoutMs());  // idle: blocks without a timeout
    s.checkSignals();
    s.dropKeysWhileSmall();
    key = s.input.next();
  }
  return *key;
}

void TerminalBackend::beep(const ScreenModel& screen) {
  show(screen);
  state_->session.sound();
}

std::optional<std::string> TerminalBackend::runShell(const ScreenModel& screen) {
  State& s = *state_;
  show(screen);
  const std::string shell = userShell();
  s.input.discardWaiting();
  s.suspend();
  // The shell starts on the terminal's own screen: put the last screen there too, so the
  // program's words on it stay in view and the prompt follows them.
  s.writeLastScreen();
  const TerminalEndpoints& endpoints = s.session.endpoints();
  const int error = runShellOn(shell, endpoints.inputFd, endpoints.outputFd);
  takeForeground(endpoints.outputFd);
  terminal_signals::takeContinued();  // the shell's stops and starts were not the program's
  s.input.discardWaiting();
  s.resume();
  if (error == 0) return std::nullopt;
  return "Cannot start the shell " + shell + ": " + std::strerror(error);
}

void TerminalBackend::leave(const ScreenModel& screen) {
  State& s = *state_;
  if (s.session.ended()) return;
  show(screen);
  s.handBack();
  s.session.end();
  s.writeLastScreen();
}

void TerminalBackend::State::paint() {
  if (session.ended()) return;
  if (!large) {
    paintNotice();
    return;
  }
  if (!session.screenStarted()) startScreen();
  const auto cursorAt = placeCursor();
  if (haveWanted) session.send(writer.frame(wanted, cursorAt));
}

void TerminalBackend::State::startScreen() {
  session.startScreen();
  writer.forget();
  // Asked once, before the first frame clears the probe away; the answer comes with the keys.
  if (!probeSent && writer.features().repeatAscii && writer.features().utf8) {
    session.send(repeatProbe());
    probeSent = true;
    input.awaitProbeAnswer();
  }
}

// The cursor's visibility and shape; its place, if it is visible, for the frame writer.
std::optional<std::pair<int, int>> TerminalBackend::State::placeCursor() {
  if (!wantedCursor.visible) {
    session.showCursor(false, false);
    return std::nullopt;
  }
  const int bottom = writer.features().mode == ColorMode::monochrome ? 12 : 7;
  session.showCursor(true, wantedCursor.startLine >= bottom - 1);
  const int row = std::clamp(wantedCursor.row, 1, kRows);
  const int column =
      wantedCursor.pendingWrap ? kColumns : std::clamp(wantedCursor.column, 1, kColumns);
  return std::pair{row, column};
}

void TerminalBackend::State::paintNotice() {
  if (!session.screenStarted()) startScreen();
  const auto [rows, columns] = session.size();
  session.showCursor(false, false);
  // In the console's grey on black, at the top-left; it wraps on a narrow terminal.
  std::string bytes = writer.features().mode == ColorMode::monochrome ? "\033[0m" : "\033[0;37;40m";
  bytes.append("\033[H\033[2J");
  bytes.append("Kaligron needs " + std::to_string(kColumns) + "x" + std::to_string(kRows) +
               "; this terminal is " + std::to_string(columns) + "x" + std::to_string(rows) +
               ". Ctrl-C quits.");
  session.send(bytes);
  writer.forget();  // the next frame repaints every cell
}

// At start and after each change of size: too small a terminal is asked once to become
// 80x25, and every key is dropped meanwhile.
void TerminalBackend::State::sizeKnown(bool changed) {
  const auto [rows, columns] = session.size();
  large = rows >= kRows && columns >= kColumns;
  writer.setTerminalSize(rows, columns);
  if (!large && changed) session.send(kAskForFullSize);
}

void TerminalBackend::State::readSize() {
  if (session.ended()) return;
  sizeKnown(session.readSize());
  writer.forget();
  paint();
}

void TerminalBackend::State::checkSignals() {
  if (const int signal = terminal_signals::termination(); signal != 0) throw Interrupted(signal);
  if (terminal_signals::takeStop()) stopHere();
  // After a stop from outside (SIGSTOP) anything may have been done to the terminal.
  if (terminal_signals::takeContinued()) {
    session.setModesAgain();
    sizeKnown(session.readSize());
    writer.forget();
    if (haveWanted) paint();
  }
  if (terminal_signals::takeResize()) readSize();
}

void TerminalBackend::State::pump(int timeoutMs) {
  input.pump(timeoutMs);
  if (const auto repeats = input.takeProbeAnswer()) writer.setRepeatAny(*repeats);
  dropKeysWhileSmall();
}

// The notice drops every key but Ctrl-C, which ends the program as Quit does.
void TerminalBackend::State::dropKeysWhileSmall() {
  if (!large && input.dropAll()) throw QuitRequested();
}

// Before the terminal is given back: plain attributes, so that the shell and whatever
// follows are not coloured.
void TerminalBackend::State::handBack() {
  if (session.ended()) return;
  session.send(writer.plainAttributes());
  writer.forget();
}

void TerminalBackend::State::suspend() {
  handBack();
  session.suspend();
}

// The terminal is ours again; its size may have changed meanwhile, and every cell is
// repainted.
void TerminalBackend::State::resume() {
  session.resume();
  input.restart();
  sizeKnown(session.readSize());
  writer.forget();
  if (haveWanted) paint();
}

// SIGTSTP: the terminal as on exit, stopped until SIGCONT, then everything again.
void TerminalBackend::State::stopHere() {
  suspend();
  terminal_signals::stopNow();
  resume();
}

// After the session has ended: the last screen again, on the terminal's ordinary screen.
void TerminalBackend::State::writeLastScreen() {
  writer.forget();
  std::string text = writer.frame(wanted, std::nullopt, false);
  text.append(writer.plainAttributes());
  text.append(session.rowStart(std::clamp(wantedCursor.row, 1, kRows)));
  session.send(text);
}

void TerminalBackend::throwIfInterrupted() {
  if (const int signal = terminal_signals::endingSignal(state_->session.endpoints().inputFd)) {
    throw Interrupted(signal);
  }
}

std::unique_ptr<Backend> openTerminal() {
  return std::make_unique<TerminalBackend>(TerminalEndpoints{});
}

}  // namespace console
