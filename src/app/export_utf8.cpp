// utf8: the rows the screen would show, as UTF-8 text.
#include "app/export_utf8.h"

#include <array>

#include "console/cp437.h"

namespace app {
namespace {

class Utf8Rows : public RowWriter {
 public:
  Utf8Rows(OutputSink& out, std::string sgr) : out_(out), sgr_(std::move(sgr)) {
    for (int code = 0; code < 256; ++code) {
      std::string bytes;
      console::appendUtf8(bytes, console::cp437ToUnicode(static_cast<std::uint8_t>(code)));
      auto& entry = table_[static_cast<std::size_t>(code)];
      entry.length = static_cast<std::uint8_t>(bytes.size());
      bytes.copy(entry.bytes.data(), bytes.size());
    }
  }

  void row(std::string_view cp437) override {
    if (!sgr_.empty()) out_.write(sgr_);
    for (const char ch : cp437) {
      const auto& entry = table_[static_cast<unsigned char>(ch)];
      out_.write(std::string_view(entry.bytes.data(), entry.length));
    }
    if (!sgr_.empty()) out_.write("\x1b[0m");
    out_.put('\n');
  }

  void note(std::string_view utf8) override {
    out_.write(utf8);
    out_.put('\n');
  }

  void finish() override {}

 private:
  struct Utf8Char {
    std::array<char, 4> bytes{};
    std::uint8_t length = 0;
  };

  OutputSink& out_;
  std::string sgr_;
  std::array<Utf8Char, 256> table_;
};

}  // namespace

std::unique_ptr<RowWriter> utf8Rows(OutputSink& out, std::string sgr) {
  return std::make_unique<Utf8Rows>(out, std::move(sgr));
}

}  // namespace app
