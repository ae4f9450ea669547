// Runs a program in a detached tmux session: a real terminal the tests can type into and
// read back. Each session has its own tmux server (its own socket in its own temporary
// directory), so tests never meet a user's tmux or each other.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

bool tmuxAvailable();

// In a test body: skips the test, with the reason printed, when tmux is missing.
#define KALIGRON_SKIP_WITHOUT_TMUX()                                             \
  do {                                                                           \
    if (!::testsupport::tmuxAvailable()) {                                       \
      GTEST_SKIP() << "tmux is not installed; this real-terminal test needs it"; \
    }                                                                            \
  } while (false)

struct TmuxOptions {
  std::vector<std::string> command;  // run directly, never through a shell
  std::string workingDirectory;      // empty: the test's own
  std::vector<std::pair<std::string, std::string>> environment;  // on top of LANG=C.UTF-8
  int rows = 25;
  int columns = 80;
};

// One cell of a pane as capture-pane -e shows it: colours as SGR numbers 0-15 (8-15 the
// bright ones), -1 for the terminal's default.
struct PaneCell {
  // tmux leaves out the blanks at the end of a row that nothing was written to, whatever
  // their colour: such a cell is a blank of unknown colours.
  bool written = false;
  std::string glyph = " ";  // UTF-8
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};
using PaneCells = std::vector<std::vector<PaneCell>>;

// A capture with escapes, cell by cell; cells it leaves out are default blanks.
PaneCells parseCapture(const std::string& captured, int rows, int columns);

class TmuxSession {
 public:
  // Throws std::runtime_error (with tmux's message) when the session cannot start.
  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Key names as tmux spells them: "Enter", "Escape", "F1", "Up", "C-c", "M-x", "a".
  void sendKeys(const std::vector<std::string>& keys);
  // Text typed as it is (tmux send-keys -l).
  void sendText(std::string_view text);
  void resize(int rows, int columns);

  // The visible pane, one line per row; withEscapes keeps colours and attributes (SGR).
  std::string capture(bool withEscapes = false) const;
  // Polls the pane until it shows text; false after timeout. Never a timing assertion.
  bool waitForText(std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // The pane cell by cell, colours and trailing blanks included.
  PaneCells cells(int rows, int columns) const;
  // A tmux format of the pane, such as "#{alternate_on}".
  std::string paneFormat(const std::string& format) const;
  // Waits for the command to end (the pane stays, showing its last screen).
  bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // The command's exit status once it has ended; a signal shows as 128 + its number.
  // The pane keeps its last screen afterwards.
  std::optional<int> exitStatus() const;

  void kill();

 private:
  std::string tmux(std::vector<std::string> arguments, bool mustSucceed = true) const;

  std::string socket_;
  std::string target_;
  std::string directory_;
  std::string statusFile_;
  bool alive_ = false;
};

}  // namespace testsupport
