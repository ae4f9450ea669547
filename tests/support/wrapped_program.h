// A program run in a tmux pane under a small shell wrapper, as a user would start it from a
// prompt: the wrapper notes the terminal's modes before and after (stty and the pane's own
// mode flags), the program's exit status, and prints a marker line once the program has ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/tmux.h"

namespace testsupport {

class WrappedProgram {
 public:
  static constexpr const char* kMarker = "program-ended";

  // Runs command in a fresh temporary folder, which is its current folder.
  explicit WrappedProgram(std::vector<std::string> command,
                          std::vector<std::pair<std::string, std::string>> environment = {},
                          std::pair<int, int> size = {25, 80});
  ~WrappedProgram();
  WrappedProgram(const WrappedProgram&) = delete;
  WrappedProgram& operator=(const WrappedProgram&) = delete;

  TmuxSession& session() { return *session_; }
  const std::filesystem::path& folder() const { return folder_; }

  // The program's process (the wrapper's child), once it runs.
  std::optional<pid_t> pid(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // The program's exit status as the shell saw it (128 + N for signal N).
  std::optional<int> waitForStatus(
      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Empty when stty settings and pane modes after the run equal those before; otherwise
  // what differs.
  std::string modesChanged() const;
  // The pane's mode flags after the run, as "name=value ...".
  std::string modesAfter() const;

  std::string readFile(const std::string& name) const;

  // Pastes a file's bytes into the pane as if typed (tmux load-buffer and paste-buffer);
  // bracketed: between the paste marks, where the program has asked for them, as a terminal
  // pastes.
  void paste(const std::filesystem::path& file, bool bracketed = false) const;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<TmuxSession> session_;
};

// A child process of parent, if it has one.
std::optional<pid_t> childOf(pid_t parent);
// True once no process with this id is left (the wrapper has reaped it).
bool processGone(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Bytes the process has read so far (/proc/PID/io rchar), or -1.
long long bytesRead(pid_t pid);

}  // namespace testsupport
