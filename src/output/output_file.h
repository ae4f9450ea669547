// The output file of one write: opened for appending or for output, written block by block.
// Whatever goes wrong, bytes that were in the file before stay there unless the user chose
// to overwrite it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace output {

struct FileFault {
  std::string action;  // "create", "open", "write", "close"
  std::string name;
  std::string reason;  // the system's words for the error
  std::string message() const { return "Cannot " + action + " " + name + ": " + reason; }
};

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // closes without a report

  // Created when missing. The next block goes at the end, or, as text files are appended,
  // from the first end-of-file character (26) among the last 128 bytes on.
  bool openForAppend(const std::string& name);
  // Created when missing, emptied when present.
  bool openForOutput(const std::string& name);
  // On failure the file is put back to what it held before the block.
  bool writeBlock(std::string_view bytes);
  bool close();

  bool isOpen() const { return descriptor_ >= 0; }
  const std::optional<FileFault>& fault() const { return fault_; }

 private:
  bool open(const std::string& name, bool empty);
  bool fail(const char* action, int error);
  void putBack();

  int descriptor_ = -1;
  std::string name_;
  bool regular_ = false;    // devices and pipes have no length to return to
  off_t start_ = 0;         // where the next block goes
  off_t originalSize_ = 0;  // the length before the next block
  std::string displaced_;   // the bytes from start_ on that the next block covers
  std::optional<FileFault> fault_;
};

}  // namespace output
