// The output file of one write: opened for appending or for output, written block by block.
// Whatever goes wrong, bytes that were in the file before stay there unless the user chose
// to overwrite it, and so do bytes that another writer adds meanwhile.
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

  // A name that is not there is created. A link is followed only to a file that exists, and
  // only a regular file is opened. Each block goes at the end, or, as text files are
  // appended, from the first end-of-file character (26) among the last 128 bytes on.
  bool openForAppend(const std::string& name);
  // As openForAppend, and emptied.
  bool openForOutput(const std::string& name);
  // A new file; refused when anything, even a link, is there by that name.
  bool create(const std::string& name);
  // On failure the file is put back to what it held before the block, unless someone else
  // wrote after it meanwhile.
  bool writeBlock(std::string_view bytes);
  bool close();
  // After a failed write to a file this one created: the file removed, closed first, while it
  // is still the one made and holds no more than what went in from here, so that nothing of
  // another's is lost and no empty file is left behind.
  void discardCreated();

  bool isOpen() const { return descriptor_ >= 0; }
  bool created() const { return created_; }  // by this opening, exclusively
  const std::optional<FileFault>& fault() const { return fault_; }

 private:
  enum class Opening { existing, emptied, created };
  bool open(const std::string& name, Opening opening);
  bool fail(const char* action, int error);
  bool fail(const char* action, std::string reason);
  bool append(std::string_view bytes);
  // From the end-of-file mark at `mark` on; `displaced` is what stands there now.
  bool writeOverMark(std::string_view bytes, off_t length, off_t mark, std::string_view displaced);

  int descriptor_ = -1;
  std::string name_;
  bool readable_ = false;  // the tail can be read to find an end-of-file character
  bool created_ = false;
  dev_t device_ = 0;  // of the file created, to know it again
  ino_t inode_ = 0;
  off_t ownBytes_ = 0;  // appended from here since it was opened
  std::optional<FileFault> fault_;
};

}  // namespace output
