#include "support/tmux.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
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

std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "kaligron-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

bool tmuxAvailable() {
  static const bool available = runProgram({"tmux", "-V"}).status == 0;
  return available;
}

TmuxSession::TmuxSession(const TmuxOptions& options)
    : socket_(uniqueSocketName()), target_("kaligron") {
  if (options.command.empty()) throw std::invalid_argument("TmuxSession needs a command");
  std::vector<std::string> arguments = {
      // The pane stays after the command ends, so its last screen can still be read.
      "start-server",
      ";",
      "set-option",
      "-g",
      "remain-on-exit",
      "on",
      ";",
      "new-session",
      "-d",
      "-s",
      target_,
      "-x",
      std::to_string(options.columns),
      "-y",
      std::to_string(options.rows)};
  if (!options.workingDirectory.empty()) {
    arguments.push_back("-c");
    arguments.push_back(options.workingDirectory);
  }
  // Through env, so that tmux runs the command itself rather than through sh -c.
  arguments.push_back("env");
  arguments.push_back("LANG=C.UTF-8");
  for (const auto& [name, value] : options.environment) arguments.push_back(name + "=" + value);
  for (const std::string& part : options.command) arguments.push_back(part);
  tmux(arguments);
  alive_ = true;
}

TmuxSession::~TmuxSession() {
  kill();
}

std::string TmuxSession::tmux(std::vector<std::string> arguments, bool mustSucceed) const {
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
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
  const std::string state = tmux({"display-message", "-p", "-t", target_,
                                  "#{pane_dead} #{pane_dead_status} #{pane_dead_signal}"},
                                 false);
  if (state.rfind("1 ", 0) != 0) return std::nullopt;
  const std::string rest = state.substr(2);
  const auto space = rest.find(' ');
  const std::string status = rest.substr(0, space);
  const std::string signal = space == std::string::npos ? "" : rest.substr(space + 1);
  if (!status.empty() && status[0] >= '0' && status[0] <= '9') return std::stoi(status);
  if (!signal.empty() && signal[0] >= '0' && signal[0] <= '9') return 128 + std::stoi(signal);
  return -1;
}

void TmuxSession::kill() {
  if (!alive_) return;
  alive_ = false;
  tmux({"kill-server"}, false);
}

}  // namespace testsupport
