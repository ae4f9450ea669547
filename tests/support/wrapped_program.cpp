#include "support/wrapped_program.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/temp_folder.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// The pane's flags that a full-screen program may change and must give back.
constexpr const char* kModes =
    "cursor=#{cursor_flag} keypad=#{keypad_flag} keypad_cursor=#{keypad_cursor_flag} "
    "alternate=#{alternate_on} insert=#{insert_flag} origin=#{origin_flag} wrap=#{wrap_flag} "
    "mouse=#{mouse_any_flag}";

std::string wrapperScript() {
  std::string script = "#!/bin/sh\n";
  // The pane's server and pane, for tmux commands the session helper does not offer.
  script += "printf '%s\\n%s\\n' \"${TMUX%%,*}\" \"$TMUX_PANE\" > tmux.pane\n";
  script += "echo $$ > wrapper.pid\n";
  script += "stty -g > stty.before\n";
  script += std::string("tmux display-message -p '") + kModes + "' > modes.before 2>&1\n";
  script += "\"$@\"\n";
  script += "code=$?\n";
  script += std::string("echo ") + WrappedProgram::kMarker + "\n";
  script += "stty -g > stty.after\n";
  script += std::string("tmux display-message -p '") + kModes + "' > modes.after 2>&1\n";
  // Written last, so that a status means everything above is on disk.
  script += "echo $code > status.part && mv status.part status\n";
  return script;
}

template <typename Probe>
auto poll(std::chrono::milliseconds timeout, Probe probe) -> decltype(probe()) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (auto found = probe()) return found;
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool runQuietly(const std::vector<std::string>& arguments) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

WrappedProgram::WrappedProgram(std::vector<std::string> command,
                               std::vector<std::pair<std::string, std::string>> environment,
                               std::pair<int, int> size) {
  folder_ = testsupport::makeTempFolder("run-");
  std::ofstream(folder_ / "wrapper.sh") << wrapperScript();
  TmuxOptions options;
  options.command = {"/bin/sh", (folder_ / "wrapper.sh").string()};
  options.command.insert(options.command.end(), command.begin(), command.end());
  options.workingDirectory = folder_.string();
  options.environment = std::move(environment);
  options.rows = size.first;
  options.columns = size.second;
  session_ = std::make_unique<TmuxSession>(options);
}

WrappedProgram::~WrappedProgram() {
  session_.reset();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string WrappedProgram::readFile(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<pid_t> WrappedProgram::pid(std::chrono::milliseconds timeout) const {
  return poll(timeout, [&]() -> std::optional<pid_t> {
    const std::string text = readFile("wrapper.pid");
    if (text.empty() || text.back() != '\n') return std::nullopt;
    return childOf(static_cast<pid_t>(std::stol(text)));
  });
}

std::optional<int> WrappedProgram::waitForStatus(std::chrono::milliseconds timeout) const {
  return poll(timeout, [&]() -> std::optional<int> {
    const std::string text = readFile("status");
    if (text.empty()) return std::nullopt;
    return std::stoi(text);
  });
}

std::string WrappedProgram::modesChanged() const {
  std::string changes;
  for (const char* name : {"stty", "modes"}) {
    const std::string before = readFile(std::string(name) + ".before");
    const std::string after = readFile(std::string(name) + ".after");
    if (before.empty() || before != after) {
      changes += std::string(name) + ": before [" + before + "] after [" + after + "] ";
    }
  }
  return changes;
}

std::string WrappedProgram::modesAfter() const {
  std::string text = readFile("modes.after");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void WrappedProgram::paste(const fs::path& file, bool bracketed) const {
  std::istringstream lines(readFile("tmux.pane"));
  std::string socket, pane;
  std::getline(lines, socket);
  std::getline(lines, pane);
  if (socket.empty() || pane.empty()) throw std::runtime_error("the wrapper did not note its pane");
  std::vector<std::string> command = {
      "tmux", "-S",           socket, "load-buffer", "-b",    "typed", file.string(),
      ";",    "paste-buffer", "-d",   "-b",          "typed", "-t",    pane};
  if (bracketed) command.push_back("-p");
  if (!runQuietly(command)) {
    throw std::runtime_error("tmux could not paste " + file.string());
  }
}

std::optional<pid_t> childOf(pid_t parent) {
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry->path() / "stat");
    std::string line;
    std::getline(stat, line);
    // "pid (comm) state ppid ..."; comm may hold blanks, so read after its last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == parent) return static_cast<pid_t>(std::stol(name));
  }
  return std::nullopt;
}

bool processGone(pid_t pid, std::chrono::milliseconds timeout) {
  return poll(timeout, [&] { return ::kill(pid, 0) != 0 && errno == ESRCH; });
}

long long bytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

}  // namespace testsupport
