// Builds the character-set datafile and its extension of digits and punctuation from the font
// sources fonts/NN-name.txt, or with --gallery a UTF-8 page and a contact sheet of every set,
// or with --samples the review picture of each set, or with --likeness the table of sets whose
// letters look alike, or with --confusables how far each set's easily confused glyphs differ.
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "charset/extension_layout.h"
#include "charset/field_reader.h"
#include "charset/record_reader.h"
#include "charset/set_offsets.h"
#include "fontkit/big_text.h"
#include "fontkit/confusable_pairs.h"
#include "fontkit/datafile_writer.h"
#include "fontkit/extension_writer.h"
#include "fontkit/font_source.h"
#include "fontkit/gallery.h"
#include "fontkit/review_sheet.h"
#include "fontkit/set_likeness.h"
#include "render_png.h"

namespace fs = std::filesystem;

namespace {

// The --likeness table lists the pairs from this mean overlap on.
constexpr int kLikenessTableFrom = 70;

// The sets of the README's picture, a few of each kind, and the word they show.
constexpr std::array kReadmeSets = {1, 41, 38, 39, 48, 47};
constexpr std::string_view kReadmeText = "Kaligron";

struct SetEntry {
  fs::path file;
  std::optional<fontkit::FontSource> source;
  fontkit::BuiltSet built;
};

// "07-block.txt" belongs to set 7.
std::optional<int> setNumberOf(const fs::path& file) {
  const std::string name = file.filename().string();
  if (name.size() < 8 || name[2] != '-' || file.extension() != ".txt") return std::nullopt;
  if (name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9') return std::nullopt;
  return (name[0] - '0') * 10 + (name[1] - '0');
}

std::string readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fontkit::FontSourceError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<int, std::vector<fs::path>> findFontFiles(const fs::path& folder) {
  std::map<int, std::vector<fs::path>> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (const auto number = setNumberOf(entry.path())) files[*number].push_back(entry.path());
  }
  return files;
}

std::vector<SetEntry> readSets(const fs::path& folder, std::vector<std::string>& problems) {
  const auto files = findFontFiles(folder);
  for (const auto& [number, paths] : files) {
    if (!charset::isSetNumber(number))
      problems.push_back(paths.front().string() + ": no set " + std::to_string(number));
  }
  std::vector<SetEntry> sets(state::kSetCount);
  for (int set = 1; set <= state::kSetCount; ++set) {
    SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    const auto found = files.find(set);
    if (found == files.end()) {
      problems.push_back("set " + std::to_string(set) + ": no font file");
      continue;
    }
    if (found->second.size() > 1) {
      problems.push_back("set " + std::to_string(set) + ": more than one font file");
      continue;
    }
    const fs::path& path = found->second.front();
    entry.file = path;
    try {
      entry.source = fontkit::parseFontSource(readWhole(path), path.string());
    } catch (const fontkit::FontSourceError& error) {
      problems.push_back("set " + std::to_string(set) + ": " + error.what());
      continue;
    }
    entry.built = fontkit::buildSet(*entry.source, set);
    problems.insert(problems.end(), entry.built.problems.begin(), entry.built.problems.end());
  }
  return sets;
}

std::vector<fontkit::NumberedSource> numberedSources(const std::vector<SetEntry>& sets) {
  std::vector<fontkit::NumberedSource> numbered;
  for (int set = 1; set <= state::kSetCount; ++set) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (entry.source) numbered.push_back({set, &*entry.source});
  }
  return numbered;
}

// Two sets that draw the same letters in other characters would waste a slot of the list.
void checkLikeness(const std::vector<SetEntry>& sets, std::vector<std::string>& problems) {
  const std::vector<std::string> alike = fontkit::likenessProblems(numberedSources(sets));
  problems.insert(problems.end(), alike.begin(), alike.end());
}

// Every set draws all 29 digits and punctuation marks, so the command line never falls back
// to the blank glyph for one set alone.
void checkExtrasComplete(const std::vector<SetEntry>& sets, std::vector<std::string>& problems) {
  for (int set = 1; set <= state::kSetCount; ++set) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (!entry.source) continue;
    const std::string missing = fontkit::missingExtraGlyphs(*entry.source);
    if (!missing.empty()) {
      problems.push_back("set " + std::to_string(set) +
                         ": digits and punctuation not drawn: " + missing);
    }
  }
}

// What the program will read back must be what was drawn.
void verifyReadBack(const std::string& datafile, const std::vector<SetEntry>& sets) {
  for (int set = 1; set <= state::kSetCount; ++set) {
    const std::string_view bytes(datafile);
    charset::FieldReader reader(
        bytes.substr(static_cast<std::size_t>(charset::setPosition(set) - 1)));
    state::CharacterSet loaded;
    charset::readRecord(reader, set, loaded);
    if (!fontkit::sameSet(loaded, sets[static_cast<std::size_t>(set - 1)].source->set)) {
      throw charset::DatafileError("set " + std::to_string(set) + ": reads back differently");
    }
  }
}

void writeFile(const fs::path& target, const std::string& bytes) {
  const fs::path partial = target.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error(partial.string() + ": cannot be written");
  }
  fs::rename(partial, target);
}

// A digit that reads as a letter, or a comma as a period, misleads the reader.
void checkConfusables(const std::vector<SetEntry>& sets, std::vector<std::string>& problems) {
  for (int set = 1; set <= state::kSetCount; ++set) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (!entry.source) continue;
    for (const std::string& problem : fontkit::confusableProblems(*entry.source)) {
      problems.push_back("set " + std::to_string(set) + ": " + problem);
    }
  }
}

int buildDatafile(const fs::path& fonts, const fs::path& target) {
  std::vector<std::string> problems;
  const std::vector<SetEntry> sets = readSets(fonts, problems);
  checkLikeness(sets, problems);
  checkExtrasComplete(sets, problems);
  checkConfusables(sets, problems);
  // Every set that could be read shows its size, so its drawer sees how much room is left.
  for (int set = 1; set <= state::kSetCount; ++set) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (!entry.source) continue;
    std::cout << fontkit::sizeLine(set, entry.built.record.size());
    if (!entry.source->extraGlyphs.empty()) {
      std::cout << ", digits and punctuation "
                << fontkit::encodeExtraPart(*entry.source, set).size() << " bytes";
    }
    if (entry.source->extraGlyphs.contains('a')) {
      std::cout << ", lower case " << fontkit::encodeLowerCasePart(*entry.source, set).size()
                << " bytes";
    }
    std::cout << "\n";
  }
  if (!problems.empty()) {
    std::cout.flush();
    for (const std::string& problem : problems) std::cerr << problem << "\n";
    std::cerr << "setdata_builder: " << problems.size() << " problem(s); " << target.string()
              << " was not written\n";
    return 1;
  }
  std::vector<std::string> records;
  for (int set = 1; set <= state::kSetCount; ++set) {
    records.push_back(sets[static_cast<std::size_t>(set - 1)].built.record);
  }
  const std::string datafile = fontkit::layOutDatafile(records);
  verifyReadBack(datafile, sets);
  std::vector<const fontkit::FontSource*> sources;
  for (const SetEntry& entry : sets) sources.push_back(&*entry.source);
  const std::string extension = fontkit::buildExtension(sources);
  // Should the run end between the two, the letters check tells the pair apart set by set.
  const fs::path extensionTarget = charset::extensionPath(target.string());
  writeFile(extensionTarget, extension);
  writeFile(target, datafile);
  std::cout << "wrote " << target.string() << " (" << datafile.size() << " bytes) and "
            << extensionTarget.string() << " (" << extension.size() << " bytes)\n";
  return 0;
}

// `stem`.ANS, rendered to `stem`.png; the picture's path.
fs::path writePicture(const fontkit::CellSheet& sheet, const fs::path& stem) {
  const fs::path ans = stem.string() + ".ANS", png = stem.string() + ".png";
  writeFile(ans, sheet.ansi());
  // One column more than the widest row, so that no row wraps.
  renderPng(ans, png, sheet.width() + 1);
  return png;
}

// Written even while sets are missing or faulty, so the fonts can be seen as they grow.
int buildGallery(const fs::path& fonts, const fs::path& target) {
  std::vector<std::string> problems;
  const std::vector<SetEntry> sets = readSets(fonts, problems);
  std::string page = "Kaligron character sets\n\n";
  for (int set = 1; set <= state::kSetCount; ++set) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (!entry.source) {
      page += "Set " + std::to_string(set) + "  (no usable font file)\n\n";
      continue;
    }
    page += fontkit::galleryEntry(*entry.source, set, entry.built.record.size());
  }
  if (!problems.empty()) {
    page += "Problems\n\n";
    for (const std::string& problem : problems) page += "  " + problem + "\n";
  }
  const auto numbered = numberedSources(sets);
  const std::vector<std::string> alike = fontkit::likenessProblems(numbered);
  if (!alike.empty()) {
    page += "\nLook-alike sets\n\n";
    for (const std::string& pair : alike) page += "  " + pair + "\n";
  }
  writeFile(target, page);
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  std::cout << "wrote " << target.string() << "\n";

  const fs::path folder = target.parent_path();
  std::cout << "wrote "
            << writePicture(fontkit::contactSheet(numbered), folder / target.stem()).string()
            << "\n";
  std::vector<fontkit::NumberedSource> readme;
  for (int set : kReadmeSets) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (entry.source) readme.push_back({set, &*entry.source});
  }
  std::cout
      << "wrote "
      << writePicture(fontkit::bannerSheet(readme, kReadmeText), folder / "readme-sets").string()
      << "\n";
  return problems.empty() ? 0 : 1;
}

// The set numbers named on the command line, or all 54 when none is.
std::vector<int> chosenSets(const std::vector<std::string>& words) {
  std::vector<int> chosen;
  for (const std::string& word : words) {
    int set = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), set);
    if (error != std::errc() || end != word.data() + word.size() || !charset::isSetNumber(set)) {
      throw std::invalid_argument("\"" + word + "\" is not a set number from 1 to 54");
    }
    chosen.push_back(set);
  }
  if (chosen.empty()) {
    for (int set = 1; set <= state::kSetCount; ++set) chosen.push_back(set);
  }
  return chosen;
}

// One review picture per chosen set, named after its font file, into `folder`.
int buildSamples(const fs::path& fonts, const fs::path& folder, const std::vector<int>& chosen) {
  std::vector<std::string> problems;
  const std::vector<SetEntry> sets = readSets(fonts, problems);
  fs::create_directories(folder);
  int missing = 0;
  for (int set : chosen) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    if (!entry.source) {
      std::cerr << "set " << set << ": no usable font file, so no picture\n";
      ++missing;
      continue;
    }
    const fs::path png =
        writePicture(fontkit::reviewSheet({set, &*entry.source}), folder / entry.file.stem());
    std::cout << "wrote " << png.string() << "\n";
  }
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  return missing == 0 ? 0 : 1;
}

int printLikeness(const fs::path& fonts) {
  std::vector<std::string> problems;
  const std::vector<SetEntry> sets = readSets(fonts, problems);
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  const auto numbered = numberedSources(sets);
  std::cout << "Pairs of sets whose letters overlap " << kLikenessTableFrom
            << " % or more on average, most alike first\n";
  // Every pair that breaks the rule is at least 90 % alike, so the table holds them all.
  int broken = 0;
  for (const fontkit::LikePair& pair : fontkit::likePairs(numbered, kLikenessTableFrom)) {
    const bool breaks = fontkit::likenessProblem(pair).has_value();
    broken += breaks;
    std::cout << "  " << fontkit::describePair(pair) << (breaks ? "  *" : "") << "\n";
  }
  std::cout << broken << " pair(s), marked *, break the look-alike rule\n";
  return problems.empty() ? 0 : 1;
}

// Each chosen set's pairs with their difference; "*" marks a pair below the limit.
int printConfusables(const fs::path& fonts, const std::vector<int>& chosen) {
  std::vector<std::string> problems;
  const std::vector<SetEntry> sets = readSets(fonts, problems);
  for (const std::string& problem : problems) std::cerr << problem << "\n";
  std::cout << "Easily confused glyphs and how far they differ; * marks a pair below "
            << fontkit::kConfusableLimit << " %\n";
  int tooAlike = 0, failingSets = 0;
  for (int set : chosen) {
    const SetEntry& entry = sets[static_cast<std::size_t>(set - 1)];
    std::string line = (set < 10 ? "set  " : "set ") + std::to_string(set);
    if (!entry.source) {
      std::cout << line << "  (no usable font file)\n";
      continue;
    }
    int below = 0;
    for (const fontkit::PairVerdict& verdict : fontkit::confusableVerdicts(*entry.source)) {
      line += "  ";
      line += verdict.pair.first;
      line += verdict.pair.second;
      if (verdict.percent < 0) {
        line += "  -";
        continue;
      }
      const std::string figure = std::to_string(verdict.percent);
      line += std::string(4 - std::min<std::size_t>(figure.size(), 3), ' ') + figure;
      line += verdict.tooAlike() ? "*" : " ";
      below += verdict.tooAlike();
    }
    std::cout << line << "  " << (below == 0 ? "passes" : std::to_string(below) + " too alike")
              << "  " << entry.source->name << "\n";
    tooAlike += below;
    failingSets += below > 0;
  }
  std::cout << tooAlike << " pair(s) in " << failingSets << " set(s) below "
            << fontkit::kConfusableLimit << " %\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "--gallery") return buildGallery(args[1], args[2]);
    if (args.size() == 2 && args[0] == "--likeness") return printLikeness(args[1]);
    if (args.size() >= 2 && args[0] == "--confusables") {
      return printConfusables(args[1], chosenSets({args.begin() + 2, args.end()}));
    }
    if (args.size() >= 3 && args[0] == "--samples") {
      return buildSamples(args[1], args[2], chosenSets({args.begin() + 3, args.end()}));
    }
    if (args.size() == 2 && !args[0].starts_with("--")) return buildDatafile(args[0], args[1]);
  } catch (const std::exception& error) {
    std::cerr << "setdata_builder: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "usage: setdata_builder <fonts folder> <datafile>   (and <datafile>.EXT)\n"
               "       setdata_builder --gallery <fonts folder> <gallery file>\n"
               "       setdata_builder --samples <fonts folder> <picture folder> [set...]\n"
               "       setdata_builder --likeness <fonts folder>\n"
               "       setdata_builder --confusables <fonts folder> [set...]\n";
  return 2;
}
