#include "support/tmux.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/temp_folder.h"

namespace testsupport {
namespace {

struct RunResult {
  int status = -1;  // exit code, or -1 when tmux could not run
  std::string output;
};

// Runs a program with its argument vector (no shell), collecting stdout and stderr.
RunResult runProgram(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return {};
  }
  if (child == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // tmux decides from its own locale whether the terminal speaks UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("TMUX");
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  RunResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> paneRows(const std::string& capture) {
  std::vector<std::string> rows;
  std::istringstream lines(capture);
  for (std::string line; std::getline(lines, line);) rows.push_back(trimmed(line));
  rows.resize(25);
  return rows;
}

bool tmuxAvailable() {
  static const bool available = runProgram({"tmux", "-V"}).status == 0;
  return available;
}

TmuxSession::TmuxSession(const TmuxOptions& options) : target_("kaligron") {
  if (options.command.empty()) throw std::invalid_argument("TmuxSession needs a command");
  // Under /tmp whatever TMPDIR says: the socket's path must stay short.
  directory_ = makeTempFolder("tmux-", "/tmp").string();
  statusFile_ = directory_ + "/status";
  socket_ = directory_ + "/socket";  // goes with the directory when the session ends
  // The pane stays after the command ends, so its last screen can still be read; with no
  // "Pane is dead" line, which would scroll that screen up by a row.
  std::vector<std::string> arguments = {"start-server",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "remain-on-exit",
                                        "on",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "remain-on-exit-format",
                                        "",
                                        ";"};
  for (const std::string& part : {std::string("new-session"), std::string("-d"), std::string("-s"),
                                  target_, std::string("-x"), std::to_string(options.columns),
                                  std::string("-y"), std::to_string(options.rows)}) {
    arguments.push_back(part);
  }
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.workingDirectory);
  }
  arguments.push_back("env");
  arguments.push_back("LANG=C.UTF-8");
  for (const auto& [name, value] : options.environment) arguments.push_back(name + "=" + value);
  // A small fixed script runs the command (as "$@", never re-parsed) and records its exit
  // status: tmux does not always reap a pane's process in time to report it.
  arguments.push_back("/bin/sh");
  arguments.push_back("-c");
  arguments.push_back(R"("$@"; echo $? > "$0.part" && mv "$0.part" "$0")");
  arguments.push_back(statusFile_);
  for (const std::string& part : options.command) arguments.push_back(part);
  alive_ = true;
  try {
    tmux(arguments);
  } catch (...) {
    kill();
    throw;
  }
}

TmuxSession::~TmuxSession() {
  kill();
}

std::string TmuxSession::tmux(std::vector<std::string> arguments, bool mustSucceed) const {
  arguments.insert(arguments.begin(), {"tmux", "-S", socket_, "-f", "/dev/null"});
  RunResult result = runProgram(arguments);
  if (mustSucceed && result.status != 0) {
    throw std::runtime_error("tmux " + arguments[5] + " failed: " + result.output);
  }
  return result.output;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", target_};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  tmux(arguments);
}

void TmuxSession::sendText(std::string_view text) {
  tmux({"send-keys", "-t", target_, "-l", std::string(text)});
}

void TmuxSession::resize(int rows, int columns) {
  tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::capture(bool withEscapes) const {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", target_};
  if (withEscapes) arguments.push_back("-e");
  return tmux(arguments);
}

bool TmuxSession::waitForText(std::string_view text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (exitStatus()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::optional<int> TmuxSession::exitStatus() const {
  std::ifstream file(statusFile_);
  int status = 0;
  if (!(file >> status)) return std::nullopt;
  return status;
}

PaneCells TmuxSession::cells(int rows, int columns) const {
  return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", target_}), rows, columns);
}

std::string TmuxSession::paneFormat(const std::string& format) const {
  std::string value = tmux({"display-message", "-p", "-t", target_, format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

namespace {

// A colour of an SGR sequence at codes[i] (30-37, 90-97, 38;5;n, 39, or the same from 40).
void setColour(int& colour, const std::vector<int>& codes, std::size_t& i, int base) {
  const int code = codes[i];
  if (code == base + 8 && i + 2 < codes.size() && codes[i + 1] == 5) {
    colour = codes[i + 2];  // 38;5;n or 48;5;n
    i += 2;
  } else if (code == base + 9) {
    colour = -1;
  } else if (code >= base && code <= base + 7) {
    colour = code - base;
  } else if (code >= base + 60 && code <= base + 67) {
    colour = code - base - 60 + 8;
  }
}

// The pen after the SGR codes.
void applySgr(PaneCell& pen, const std::vector<int>& codes) {
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const int code = codes[k];
    if (code == 0) pen = PaneCell{};
    if (code == 1) pen.bold = true;
    if (code == 5) pen.blink = true;
    if (code == 7) pen.reverse = true;
    if (code == 22) pen.bold = false;
    if (code == 25) pen.blink = false;
    if (code == 27) pen.reverse = false;
    if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
      setColour(pen.foreground, codes, k, 30);
    } else if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) {
      setColour(pen.background, codes, k, 40);
    }
  }
}

// The CSI sequence from captured[i] (Esc [ at i): its end, and its SGR codes applied to the pen
// when it is one.
std::size_t takeSequence(const std::string& captured, std::size_t i, PaneCell& pen) {
  std::size_t end = i + 2;
  std::vector<int> codes(1, 0);
  while (end < captured.size() &&
         (std::isdigit(static_cast<unsigned char>(captured[end])) || captured[end] == ';')) {
    if (captured[end] == ';') {
      codes.push_back(0);
    } else {
      codes.back() = codes.back() * 10 + (captured[end] - '0');
    }
    ++end;
  }
  if (end < captured.size() && captured[end] == 'm') applySgr(pen, codes);
  return end + 1;
}

}  // namespace

PaneCells parseCapture(const std::string& captured, int rows, int columns) {
  PaneCells cells(static_cast<std::size_t>(rows), std::vector<PaneCell>(columns));
  PaneCell pen;  // the attributes in force; they carry over from one row to the next
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < captured.size();) {
    const auto byte = static_cast<unsigned char>(captured[i]);
    if (byte == '\n') {
      ++row;
      column = 0;
      ++i;
    } else if (byte == 0x1B && i + 1 < captured.size() && captured[i + 1] == '[') {
      i = takeSequence(captured, i, pen);
    } else {
      const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      if (row < rows && column < columns) {
        PaneCell& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        cell = pen;
        cell.written = true;
        cell.glyph = captured.substr(i, static_cast<std::size_t>(length));
      }
      ++column;
      i += static_cast<std::size_t>(length);
    }
  }
  return cells;
}

void TmuxSession::kill() {
  if (alive_) tmux({"kill-server"}, false);
  alive_ = false;
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    directory_.clear();
  }
}

}  // namespace testsupport
