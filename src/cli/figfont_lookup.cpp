/*
 * Turns a font name into a file and lists the fonts that can be named. Both work on the folder
 * list of fontFolders(), where an earlier folder wins over a later one and, within a folder, .flf
 * wins over .tlf. everyFont() has to keep the same order as findFontFile(), or the listing would
 * show a file other than the one a name opens.
 */
#include "cli/figfont_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace cli {
namespace {

bool exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

bool hasFontSuffix(const std::string& name) {
  // The length test keeps out a file called just ".flf", whose name would be empty.
  return name.size() > 4 && (name.ends_with(".flf") || name.ends_with(".tlf"));
}

std::optional<std::string> withSuffixes(const std::string& path) {
  // The name as given comes first: "big" tries big, big.flf, big.tlf, while "big.flf" tries only
  // itself.
  if (exists(path)) return path;
  if (hasFontSuffix(path)) return std::nullopt;
  for (const char* suffix : {".flf", ".tlf"}) {
    if (exists(path + suffix)) return path + suffix;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> fontFolders(const std::vector<std::string>& given) {
  std::vector<std::string> folders = given;
  if (const char* variable = std::getenv("KALIGRON_FONTS")) {
    std::string list = variable;
    std::size_t start = 0;
    while (start <= list.size()) {
      // Without a further colon the end of the list closes the last piece, and empty pieces are
      // dropped: "a::b" gives a and b.
      const std::size_t colon = std::min(list.find(':', start), list.size());
      if (colon > start) folders.push_back(list.substr(start, colon - start));
      start = colon + 1;
    }
  }
  folders.push_back("/usr/share/figlet");
  folders.push_back("/usr/local/share/figlet");
  return folders;
}

std::optional<std::string> findFontFile(const std::string& name,
                                        const std::vector<std::string>& folders) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) return withSuffixes(name);
  for (const std::string& folder : folders) {
    // The folder counts before the suffix: big.tlf in the first folder beats big.flf in the
    // second.
    if (const auto path = withSuffixes(folder + "/" + name)) return path;
  }
  return std::nullopt;
}

std::vector<FoundFont> everyFont(const std::vector<std::string>& folders) {
  std::vector<FoundFont> fonts;
  std::set<std::string> seen;
  for (const std::string& folder : folders) {
    DIR* directory = ::opendir(folder.c_str());
    // A folder that is absent or cannot be opened is skipped, as the standard ones need not exist.
    if (directory == nullptr) continue;
    std::vector<FoundFont> here;
    while (const dirent* entry = ::readdir(directory)) {
      const std::string file = entry->d_name;
      if (!hasFontSuffix(file)) continue;
      const std::string name = file.substr(0, file.size() - 4);
      // .flf before .tlf, as the lookup tries them.
      here.push_back({name, folder + "/" + file});
    }
    ::closedir(directory);
    // readdir() promises no order, so sorting here decides which of two files with one name comes
    // first.
    std::sort(here.begin(), here.end(), [](const FoundFont& a, const FoundFont& b) {
      return a.name != b.name ? a.name < b.name : a.path < b.path;
    });
    for (FoundFont& font : here) {
      // The set takes a copy of the name before the font is moved; a name seen earlier is dropped.
      if (seen.insert(font.name).second) fonts.push_back(std::move(font));
    }
  }
  std::stable_sort(fonts.begin(), fonts.end(),
                   [](const FoundFont& a, const FoundFont& b) { return a.name < b.name; });
  return fonts;
}

}  // namespace cli
