#include "state/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace state {

OpenFile openRegularFile(const std::string& path, std::string& problem) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    problem = std::strerror(errno);
    return {};
  }
  struct stat status {};
  const bool examined = ::fstat(descriptor, &status) == 0;
  if (!examined || !S_ISREG(status.st_mode)) {
    problem = examined ? "not a regular file" : std::strerror(errno);
    ::close(descriptor);
    return {};
  }
  // A regular file never makes a read wait; the flag only kept the open from waiting.
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  OpenFile file(::fdopen(descriptor, "rb"));
  if (!file) {
    problem = std::strerror(errno);
    ::close(descriptor);
    return {};
  }
  problem.clear();
  return file;
}

}  // namespace state
