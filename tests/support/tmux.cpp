#include "support/tmux.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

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

bool tmuxAvailable() {
  static const bool available = runProgram({"tmux", "-V"}).status == 0;
  return available;
}

TmuxSession::TmuxSession(const TmuxOptions& options) : target_("kaligron") {
  if (options.command.empty()) throw std::invalid_argument("TmuxSession needs a command");
  char directory[] = "/tmp/kaligron-tmux-XXXXXX";
  if (mkdtemp(directory) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  directory_ = directory;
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
