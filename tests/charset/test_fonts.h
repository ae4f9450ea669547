// Small generated font sources and datafiles, so the charset tests and the benchmark never
// depend on the real fonts.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "charset/datafile_writer.h"
#include "charset/font_source.h"

namespace charset_testing {

// Every letter is four cells wide and names itself, its set and its row ("A031"), so a test
// can tell which set and which row was loaded. The blank glyph is quoted in the datafile.
struct FontSpec {
  int set = 1;
  int glyphHeight = 3;
  int maxCharsPerLine = 15;
  int maxLinesPerScreen = 6;
  int lineAdvance = 4;
  int charSpacing = 1;
  std::array<int, 7> rowPresent{1, 1, 1, 0, 0, 0, 0};
  int sampleRows = 3;
  int sampleColumns = 9;
  int sizeRows = 3;
  int sizeColumns = 4;
  int advance = 4;
};

inline std::string letterRow(char letter, int set, int row) {
  std::string text(1, letter);
  if (set < 10) text += '0';
  text += std::to_string(set);
  text += std::to_string(row);
  return text;
}

inline std::string fontText(const FontSpec& spec) {
  std::string text = "# generated for the tests\n";
  const auto key = [&](const char* name, int value) {
    text.append(name).append(" ").append(std::to_string(value)).append("\n");
  };
  key("set", spec.set);
  text.append("name Test ").append(std::to_string(spec.set)).append("\n");
  key("glyphHeight", spec.glyphHeight);
  key("maxCharsPerLine", spec.maxCharsPerLine);
  key("maxLinesPerScreen", spec.maxLinesPerScreen);
  key("lineAdvance", spec.lineAdvance);
  key("charSpacing", spec.charSpacing);
  text += "rowPresent";
  for (int value : spec.rowPresent) text.append(" ").append(std::to_string(value));
  text += "\n";
  key("sampleRows", spec.sampleRows);
  key("sampleColumns", spec.sampleColumns);
  key("sizeRows", spec.sizeRows);
  key("sizeColumns", spec.sizeColumns);
  const auto glyph = [&](const std::string& label, auto row) {
    text.append("\n").append(label).append(" ").append(std::to_string(spec.advance)).append("\n");
    for (int k = 1; k <= spec.glyphHeight; ++k) text.append("|").append(row(k)).append("|\n");
  };
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    glyph(std::string(1, letter), [&](int k) { return letterRow(letter, spec.set, k); });
  }
  glyph("space", [](int) { return std::string("    "); });
  return text;
}

inline charset::FontSource testSource(const FontSpec& spec) {
  return charset::parseFontSource(fontText(spec), "test-" + std::to_string(spec.set) + ".txt");
}

inline std::string testRecord(const FontSpec& spec) {
  return charset::encodeRecord(testSource(spec).set);
}

// Records for all 54 sets, every one from the same spec but its number.
inline std::vector<std::string> testRecords() {
  std::vector<std::string> records;
  for (int set = 1; set <= 54; ++set) records.push_back(testRecord(FontSpec{.set = set}));
  return records;
}

inline std::string testDatafile() {
  std::vector<charset::FontSource> sources;
  for (int set = 1; set <= 54; ++set) sources.push_back(testSource(FontSpec{.set = set}));
  return charset::buildDatafile(sources);
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaligron-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::string write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace charset_testing
