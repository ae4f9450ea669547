#pragma once

#include <stdexcept>

namespace charset {

// A read that fails while a set is loaded: the file ends early, a field is not a number,
// or a value the program would use as an index or a length is out of its range.
class DatafileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace charset
