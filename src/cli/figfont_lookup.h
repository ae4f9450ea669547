// Where a FIGfont named on the command line is: a path (a name holding '/'), or a name looked
// up in -d's folders, then in those of KALIGRON_FONTS (colon-separated), then where FIGlet
// keeps its fonts. A name is tried as it stands, then with .flf, then with .tlf.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

std::vector<std::string> fontFolders(const std::vector<std::string>& given);

// The file, or nothing when none of the candidates exists.
std::optional<std::string> findFontFile(const std::string& name,
                                        const std::vector<std::string>& folders);

struct FoundFont {
  std::string name;  // the file name without .flf or .tlf
  std::string path;
};

// Every .flf and .tlf in the folders, by name; a name in an earlier folder hides a later one,
// as the lookup does.
std::vector<FoundFont> everyFont(const std::vector<std::string>& folders);

}  // namespace cli
