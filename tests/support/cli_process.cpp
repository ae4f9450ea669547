#include "support/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

long peakKilobytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void closeBoth(int fds[2]) {
  if (fds[0] >= 0) ::close(fds[0]);
  if (fds[1] >= 0) ::close(fds[1]);
}

// Forks, lets the child set up its files with inChild(), and runs the program there in a
// session of its own, away from any controlling terminal.
template <typename Setup>
pid_t start(const std::string& program, const std::vector<std::string>& arguments, Setup inChild) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    inChild();
    ::setsid();
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(program.c_str(), pointers.data());
    ::_exit(127);
  }
  return pid;
}

}  // namespace

CliResult runCli(const std::string& program, const std::vector<std::string>& arguments,
                 const CliInput& input) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t pid = start(program, arguments, [&] {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    if (input.closedOutput) ::close(out[0]);
    if (!input.outputPath.empty()) {
      const int file = ::open(input.outputPath.c_str(), O_WRONLY);
      if (file < 0) ::_exit(126);
      ::dup2(file, 1);
      ::close(file);
    }
    for (int* p : {in, out, err}) closeBoth(p);
    ::unsetenv("TERM");
    for (const auto& [name, value] : input.environment) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    if (!input.folder.empty() && ::chdir(input.folder.c_str()) != 0) ::_exit(126);
  });
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (input.closedOutput || !input.outputPath.empty()) {
    ::close(out[0]);
    out[0] = -1;
  }
  CliResult result;
  std::size_t written = 0;
  int writeEnd = in[1];
  if (input.bytes.empty()) {
    ::close(writeEnd);
    writeEnd = -1;
  } else {
    ::fcntl(writeEnd, F_SETFL, O_NONBLOCK);
  }
  // The child may fill its output before it has read all of its input: serve both at once.
  ::signal(SIGPIPE, SIG_IGN);
  for (;;) {
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {writeEnd, POLLOUT, 0}};
    if (out[0] < 0 && err[0] < 0) break;
    const bool waitingForQuiet =
        input.measurePeak && writeEnd >= 0 && written == input.bytes.size();
    if (waitingForQuiet) fds[2].fd = -1;
    const int ready = ::poll(fds, 3, waitingForQuiet ? 300 : 20000);
    if (ready == 0 && waitingForQuiet) {
      result.peakKilobytes = peakKilobytesOf(pid);
      ::close(writeEnd);
      writeEnd = -1;
      continue;
    }
    if (ready <= 0) break;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
      }
    }
    if (writeEnd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t put =
          ::write(writeEnd, input.bytes.data() + written, input.bytes.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put < 0 || (written == input.bytes.size() && !input.measurePeak)) {
        ::close(writeEnd);
        writeEnd = -1;
      }
    }
  }
  if (writeEnd >= 0) ::close(writeEnd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::vector<std::string> outputAfterEachLine(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& lines) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = start(program, arguments, [&] {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    closeBoth(in);
    closeBoth(out);
  });
  ::close(in[0]);
  ::close(out[1]);
  std::vector<std::string> seen;
  std::string all;
  for (const std::string& line : lines) {
    const std::string bytes = line + "\n";
    if (::write(in[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) break;
    // Whatever arrives within a moment after the line; more may follow in further pieces.
    for (int timeout = 5000;; timeout = 100) {
      pollfd fd{out[0], POLLIN, 0};
      if (::poll(&fd, 1, timeout) <= 0) break;
      char buffer[65536];
      const ssize_t got = ::read(out[0], buffer, sizeof buffer);
      if (got <= 0) break;
      all.append(buffer, static_cast<std::size_t>(got));
    }
    seen.push_back(all);
  }
  ::close(in[1]);
  char buffer[4096];
  while (::read(out[0], buffer, sizeof buffer) > 0) {
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return seen;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace testsupport
