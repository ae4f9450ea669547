// The output file of one write: opened for appending or for output, written block by block.
// Whatever goes wrong, bytes that were in the file before stay there, and so do bytes that
// another writer adds meanwhile; an overwrite that does not complete leaves the file as it was.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace output {

// What stood at a name when the question about it was asked; the answer applies to that file.
struct FileIdentity {
  bool exists = false;
  bool link = false;   // the name itself was a link
  bool known = false;  // device and inode were read: the file, or the link's target
  dev_t device = 0;
  ino_t inode = 0;
  // Its birth time where the file system keeps one: a file made anew in a removed one's place
  // often gets its inode number again, never its birth.
  bool bornKnown = false;
  std::int64_t bornSeconds = 0;
  std::uint32_t bornNanoseconds = 0;
};
FileIdentity identify(const std::string& name);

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
  // only a regular file is opened. With `asked`, only the file the question was about: no
  // link is followed that was not there then, and a file put in its place is refused. Each
  // block goes at the end; before the end-of-file mark of a SAUCE record at the file's end,
  // which stays last with its FileSize and line count brought up to date; or, as text files
  // are appended, from the first end-of-file character (26) among the last 128 bytes on.
  bool openForAppend(const std::string& name, const std::optional<FileIdentity>& asked = {});
  // As openForAppend, but the block replaces the content: written beside the file and renamed
  // over it, with its owner and permissions; where that cannot be (through a link, a file of
  // several names, a folder we may not write), written over it and cut to its length. The
  // file is changed only once the block is there.
  bool openForOutput(const std::string& name, const std::optional<FileIdentity>& asked = {});
  // A new file; refused when anything, even a link, is there by that name.
  bool create(const std::string& name);
  // On failure the file is put back to what it held before the block, unless someone else
  // wrote after it meanwhile.
  // `lines` is how many lines the block shows, for a SAUCE record's count.
  bool writeBlock(std::string_view bytes, int lines = 0);
  bool close();
  // After a failed write to a file this one created: the file removed, closed first, while it
  // is still the one made and holds no more than what went in from here, so that nothing of
  // another's is lost and no empty file is left behind.
  void discardCreated();

  bool isOpen() const { return descriptor_ >= 0; }
  bool created() const { return created_; }  // by this opening, exclusively
  const std::optional<FileFault>& fault() const { return fault_; }

 private:
  enum class Opening { existing, replaced, created };
  enum class Outcome { done, failed, notHere };
  bool open(const std::string& name, Opening opening, const std::optional<FileIdentity>& asked);
  bool fail(const char* action, int error);
  bool fail(const char* action, std::string reason);
  bool refuse(int descriptor, std::string reason);
  // Another writer renamed a new file over ours since it was opened.
  bool replacedUnderUs() const;
  bool appendBlock(std::string_view bytes, int lines);
  bool append(std::string_view bytes);
  bool replace(std::string_view bytes, int& retired);
  Outcome replaceBeside(std::string_view bytes, const struct stat& old, int& retired);
  bool overwriteInPlace(std::string_view bytes);
  // From the end-of-file mark at `mark` on; `displaced` is what stands there now.
  bool writeOverMark(std::string_view bytes, off_t length, off_t mark, std::string_view displaced);

  int descriptor_ = -1;
  std::string name_;
  Opening opening_ = Opening::existing;
  bool readable_ = false;  // the tail can be read to find an end-of-file character
  bool throughLink_ = false;
  bool created_ = false;
  dev_t device_ = 0;  // of the file created, to know it again
  ino_t inode_ = 0;
  off_t ownBytes_ = 0;  // appended from here since it was opened
  std::optional<FileFault> fault_;
};

}  // namespace output
