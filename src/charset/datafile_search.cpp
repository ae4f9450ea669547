#include "charset/datafile_search.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef KALIGRON_DATA_DIR
#define KALIGRON_DATA_DIR "/usr/local/share/kaligron"
#endif

namespace charset {
namespace {

constexpr const char* kDatafileName = "$SETDATA";

std::string executableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

}  // namespace

std::vector<std::string> datafileCandidates() {
  std::vector<std::string> candidates = {kDatafileName, std::string("/KALIGRON/") + kDatafileName};
  // Used unchanged: unset gives the root folder, a trailing slash gives two in a row.
  const char* folder = std::getenv("KALIGRON");
  candidates.push_back(std::string(folder != nullptr ? folder : "") + "/" + kDatafileName);
  // So that an installed or freshly built program finds its datafile from any folder.
  const std::string exeFolder = executableFolder();
  if (!exeFolder.empty()) candidates.push_back(exeFolder + "/" + kDatafileName);
  candidates.push_back(std::string(KALIGRON_DATA_DIR) + "/" + kDatafileName);
  return candidates;
}

std::string firstExisting(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace charset
