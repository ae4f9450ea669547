// A font that cannot be read: what is wrong, and the line of the file where it shows (0 when
// the fault is not on one line, such as a file too large or an archive that does not inflate).
#pragma once

#include <stdexcept>
#include <string>

namespace figfont {

class FontError : public std::runtime_error {
 public:
  FontError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace figfont
