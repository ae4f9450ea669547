#include "support/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// In the child, between fork and exec: the pipes as its standard files, then what the input
// asks for.
void setUpChild(int in[2], int out[2], int err[2], const CliInput& input) {
  ::dup2(in[0], 0);
  ::dup2(out[1], 1);
  ::dup2(err[1], 2);
  if (input.closedOutput) ::close(out[0]);
  if (!input.inputPath.empty()) {
    const int file = ::open(input.inputPath.c_str(), O_RDONLY);
    if (file < 0) ::_exit(126);
    ::dup2(file, 0);
    ::close(file);
  }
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
  for (const int descriptor : input.closedDescriptors) ::close(descriptor);
  if (input.fileSizeLimit >= 0) {
    ::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it, so the program must see to it
    const rlimit limit{static_cast<rlim_t>(input.fileSizeLimit),
                       static_cast<rlim_t>(input.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
}

// Feeds the bytes to the child's standard input and reads its two outputs at the same time,
// for the child may fill its output before it has read all of its input.
class Exchange {
 public:
  Exchange(pid_t pid, const CliInput& input, int toChild, int fromOut, int fromErr)
      : pid_(pid), input_(input), writeEnd_(toChild), read_{fromOut, fromErr} {
    if (input.bytes.empty()) {
      closeWriteEnd();
    } else {
      ::fcntl(writeEnd_, F_SETFL, O_NONBLOCK);
    }
  }

  // Until both outputs have closed, or nothing comes for a long while: false then.
  bool run(CliResult& result) {
    ::signal(SIGPIPE, SIG_IGN);
    const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(runFor_);
    while (read_[0] >= 0 || read_[1] >= 0) {
      if (runFor_ > 0 && std::chrono::steady_clock::now() >= stop) {
        result.peakKilobytes = peakKilobytesOf(pid_);
        ::kill(pid_, SIGKILL);
        runFor_ = 0;  // then what it wrote is read to the end
      }
      pollfd fds[3] = {{read_[0], POLLIN, 0}, {read_[1], POLLIN, 0}, {writeEnd_, POLLOUT, 0}};
      const bool waitingForQuiet =
          input_.measurePeak && writeEnd_ >= 0 && written_ == input_.bytes.size();
      if (waitingForQuiet) fds[2].fd = -1;
      const int ready = ::poll(fds, 3, waitingForQuiet || runFor_ > 0 ? 300 : 20000);
      if (ready == 0 && runFor_ > 0) continue;
      if (ready == 0 && waitingForQuiet) {
        result.peakKilobytes = peakKilobytesOf(pid_);
        closeWriteEnd();
        continue;
      }
      if (ready <= 0) {
        closeWriteEnd();
        for (int& fd : read_) {
          if (fd >= 0) ::close(fd);
          fd = -1;
        }
        return false;
      }
      readOutputs(fds, result);
      if (writeEnd_ >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) writeInput();
    }
    closeWriteEnd();
    return true;
  }

 private:
  void readOutputs(const pollfd (&fds)[3], CliResult& result) {
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        read_[i] = -1;
      }
    }
  }

  void writeInput() {
    const ssize_t put =
        ::write(writeEnd_, input_.bytes.data() + written_, input_.bytes.size() - written_);
    if (put > 0) written_ += static_cast<std::size_t>(put);
    if (put < 0 || (written_ == input_.bytes.size() && !input_.measurePeak)) closeWriteEnd();
  }

  void closeWriteEnd() {
    if (writeEnd_ >= 0) ::close(writeEnd_);
    writeEnd_ = -1;
  }

  pid_t pid_;
  const CliInput& input_;
  int runFor_ = input_.runForMilliseconds;  // 0 once it is over
  int writeEnd_;
  int read_[2];
  std::size_t written_ = 0;
};

}  // namespace

CliResult runCli(const std::string& program, const std::vector<std::string>& arguments,
                 const CliInput& input) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe");
  const pid_t pid = start(program, arguments, [&] { setUpChild(in, out, err, input); });
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (input.closedOutput || !input.outputPath.empty()) {
    ::close(out[0]);
    out[0] = -1;
  }
  CliResult result;
  Exchange exchange(pid, input, in[1], out[0], err[0]);
  // Silent for long with its outputs open: it hangs, and must not hang the test too.
  if (!exchange.run(result)) ::kill(pid, SIGKILL);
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
