// The descriptors the test process holds open, to show that nothing was left open.
#pragma once

#include <dirent.h>

namespace testsupport {

inline int openDescriptors() {
  int count = 0;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  while (const dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] != '.') ++count;
  }
  ::closedir(folder);
  return count;  // the same one for the listing itself every time
}

}  // namespace testsupport
