#include "render_png.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

void renderPng(const std::filesystem::path& ans, const std::filesystem::path& png, int columns) {
  // Started without a shell, so a file name may hold any character.
  std::vector<std::string> args = {"ansilove", "-q",         "-c",        std::to_string(columns),
                                   "-o",       png.string(), ans.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "ansilove", nullptr, nullptr, argv.data(), environ);
  if (spawned == ENOENT) {
    throw std::runtime_error("ansilove is not installed (apt-get install ansilove); " +
                             ans.string() + " is written, its picture is not");
  }
  if (spawned != 0) throw std::runtime_error("ansilove cannot be started for " + ans.string());
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR)
      throw std::runtime_error("ansilove was lost while rendering " + ans.string());
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("ansilove failed to render " + ans.string());
  }
}
