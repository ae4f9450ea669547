// The terminal while the program owns it: its checks at start, the locale, the tty modes,
// terminfo for the capabilities and the start-up and exit sequences, and putting all of it
// back. Only terminfo: the program draws every byte itself, so curses' screens would be dead
// weight. The only code that includes <term.h>: its macros (columns, lines, bell, tab) clash
// with ordinary names.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/frame_writer.h"

namespace console {

// No usable terminal; the terminal was left untouched.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalEndpoints {
  int inputFd = 0;
  int outputFd = 1;
  std::string termName;  // empty: $TERM
  // The fatal signals end a key wait with Interrupted, SIGTSTP stops the program with the
  // terminal restored, a crash puts the terminal back on its way out.
  bool catchSignals = true;
};

class TerminalSession {
 public:
  // Throws TerminalUnavailable, having changed nothing, when the endpoints are no terminal
  // the program can use.
  explicit TerminalSession(const TerminalEndpoints& endpoints);
  ~TerminalSession();  // the terminal as it was found
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const TerminalEndpoints& endpoints() const { return endpoints_; }
  // What the frame writer needs to know of the terminal.
  const TerminalFeatures& features() const { return features_; }
  // The terminal's own Backspace sequence (kbs), or empty.
  const std::string& backspace() const { return backspace_; }

  // Rows and columns, as last read.
  std::pair<int, int> size() const;
  // Reads the window size from the tty; true when it changed.
  bool readSize();

  // Sends the terminal's start-up (alternate screen, modes) the first time a picture is
  // to be shown after start or resume; the picture itself is the frame writer's.
  void startScreen();
  bool screenStarted() const { return screenStarted_; }
  void showCursor(bool visible, bool underline);
  void sound();
  // CUP to a row's first column, for text written after the end.
  std::string rowStart(int row) const;

  // The terminal as on exit (modes, cursor shape, meta mode, alternate screen) while the
  // shell runs or the program is stopped; resume() takes it again, and the next picture
  // repaints every cell.
  void suspend();
  void resume();
  // The program's modes again, after anyone may have changed them (a stop from outside):
  // the tty's, meta mode, the cursor's visibility and shape with the next picture.
  void setModesAgain();
  // For good; the destructor does it too.
  void end();
  bool ended() const { return ended_; }

  // Sends bytes to the terminal as they are.
  void send(std::string_view bytes) const;

 private:
  struct Terminfo;
  void takeModes();
  void giveBack();
  void sendCapability(const char* name) const;

  TerminalEndpoints endpoints_;
  TerminalFeatures features_;
  std::string backspace_;
  std::unique_ptr<Terminfo> terminfo_;
  bool screenStarted_ = false;
  bool ended_ = false;
  std::string pasteOn_;  // bracketed paste, where the terminal offers it (terminfo BE, BD)
  std::string pasteOff_;
  int cursorVisibility_ = -1;  // -1: unknown, so the next picture sets it
  int cursorStyle_ = -1;
};

}  // namespace console
