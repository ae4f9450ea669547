/*
 * Runs figlet as a child process over two pipes, feeds it the input, collects what it prints and
 * turns its wait status into a FigletRun. The order matters: the input is written and its pipe
 * closed before the output is read, and the child is reaped last. Two helpers list the font files
 * by name and turn Latin-1 bytes into UTF-8.
 */
#include "figfont/figlet_runner.h"

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace figfont_test {

FigletRun runFiglet(const std::vector<std::string>& arguments, const std::string& input) {
  FigletRun run;
  int in[2];
  int out[2];
  if (::pipe(in) != 0) return run;
  if (::pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child must not keep the write end of its own input, or it would never see that input end.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> words = {"figlet"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must stay unchanged until the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "figlet", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    return run;
  }
  // The texts are far smaller than a pipe's buffer.
  std::size_t sent = 0;
  while (sent < input.size()) {
    const ssize_t wrote = ::write(in[1], input.data() + sent, input.size() - sent);
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  ::close(in[1]);
  std::string& output = run.output;
  char buffer[65536];
  // The loop ends because the parent has closed its own out[1]: once the child's copies are gone
  // too, read returns 0.
  for (;;) {
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // posix_spawnp reports a missing program as exit status 127 on glibc.
  run.crashed = WIFSIGNALED(status);
  // A death by signal still counts as a run, since WEXITSTATUS means something only after a normal
  // exit.
  run.ran = run.crashed || (WIFEXITED(status) && WEXITSTATUS(status) != 127);
  return run;
}

std::vector<std::string> installedFonts() {
  std::vector<std::string> fonts;
  DIR* folder = ::opendir(kFigletFonts);
  if (folder == nullptr) return fonts;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    // The length test drops a file named just ".flf" or ".tlf".
    if (name.size() > 4 && (name.ends_with(".flf") || name.ends_with(".tlf"))) {
      fonts.push_back(name);
    }
  }
  ::closedir(folder);
  // readdir promises no order, so sorting keeps the list the same from run to run.
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

std::string latin1ToUtf8(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    // Where char is signed, a byte such as 0xC4 would be negative and pass the test for ASCII.
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      out.push_back(byte);
    } else {
      // 0xC4 becomes 0xC3 0x84: the top two bits go into the first byte, the low six into the
      // second.
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace figfont_test
