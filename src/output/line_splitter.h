// Splitting file bytes into text lines. A line ends at CR LF, CR or LF alone; the last
// line may lack its end. The bytes may come in pieces of any size, and each byte is looked at
// once, so a line costs what its bytes cost however long it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output {

struct LinePiece {
  std::string_view text;  // bytes of a line, without any line end
  bool endsLine = false;  // the line ends after this text
};

class LineSplitter {
 public:
  // The next bytes of the input, once every piece of the ones before has been taken. They
  // must stay in place until then.
  void feed(std::string_view bytes);
  // The next piece of what was fed: text up to a line end, or up to the end of the bytes.
  std::optional<LinePiece> next();
  // At the end of the input: true when a last line without its line end was begun.
  bool finish();

 private:
  std::string_view rest_;
  // Where the next CR and the next LF stand in rest_ (or its end), each searched for once.
  const char* cr_ = nullptr;
  const char* lf_ = nullptr;
  bool afterCr_ = false;  // an LF that comes next belongs to the CR before it
  bool inLine_ = false;   // text of a line that has not ended yet was given out
};

// Every line of a whole text, without line ends.
std::vector<std::string> splitLines(std::string_view bytes);

}  // namespace output
