// The key decoder over any terminal bytes. Input: the bytes, then at the end the terminal's
// Backspace and a seed for where the bytes are cut between feeds and where the Esc delay ends.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/keys.h"

namespace {

using console::Key;
using console::KeyDecoder;

void require(bool holds) {
  if (!holds) std::abort();
}

// Heap bytes the decoder keeps: allocations minus frees made on this thread while it runs.
// Its buffer is private, so this is how the cap on a buffered sequence is seen from outside.
thread_local bool tracking = false;
thread_local std::ptrdiff_t heldBytes = 0;

void onMalloc(const volatile void* /*pointer*/, std::size_t size) {
  if (tracking) heldBytes += static_cast<std::ptrdiff_t>(size);
}
void onFree(const volatile void* pointer) {
  if (tracking && pointer != nullptr) {
    heldBytes -= static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(pointer));
  }
}

// A buffered sequence of kMaxSequence bytes in a string that doubles its room as it grows.
constexpr std::ptrdiff_t kHeldLimit = 4 * static_cast<std::ptrdiff_t>(KeyDecoder::kMaxSequence);

// Every scan code the decoder may give: Shift-Tab, Alt letters and digits, F1-F12, the
// editing and cursor keys.
bool knownScan(std::uint8_t s) {
  return s == 15 || (s >= 16 && s <= 25) || (s >= 30 && s <= 38) || (s >= 44 && s <= 50) ||
         (s >= 59 && s <= 68) || s == 71 || s == 72 || s == 73 || s == 75 || s == 77 ||
         (s >= 79 && s <= 83) || (s >= 120 && s <= 129) || s == 133 || s == 134;
}

void checkKeys(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    if (key.isExtended()) {
      require(knownScan(key.scan));
    } else {
      require(key.scan == 0);
    }
  }
}

class Run {
 public:
  explicit Run(const std::string& backspace) {
    if (!backspace.empty()) decoder_.setBackspace(backspace);
  }

  void feed(std::string_view bytes) {
    tracking = true;
    {
      const std::vector<Key> got = decoder_.feed(bytes);
      keep(got);
    }
    tracking = false;
    fed_ += bytes.size();
    checkHeld();
  }

  void expire() {
    tracking = true;
    {
      const std::vector<Key> got = decoder_.expire();
      keep(got);
    }
    tracking = false;
    require(!decoder_.pending());
    checkHeld();
  }

  const std::vector<Key>& keys() const { return keys_; }

 private:
  void keep(const std::vector<Key>& got) {
    checkKeys(got);
    tracking = false;  // our own copy is not the decoder's
    keys_.insert(keys_.end(), got.begin(), got.end());
    tracking = true;
  }

  // No more keys than bytes, and no more held than one capped sequence.
  void checkHeld() const {
    require(keys_.size() <= fed_);
    require(heldBytes <= kHeldLimit);
  }

  KeyDecoder decoder_;
  std::vector<Key> keys_;
  std::size_t fed_ = 0;
};

std::uint32_t nextRandom(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::string chooseBackspace(FuzzedDataProvider& provider) {
  switch (provider.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return {};
    case 1:
      return std::string(1, provider.ConsumeIntegral<char>());
    case 2:
      return "\x1b" + provider.ConsumeRandomLengthString(6);
    default:
      return provider.ConsumeRandomLengthString(8);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  require(__sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string backspace = chooseBackspace(provider);
  const std::uint32_t seed = provider.ConsumeIntegral<std::uint32_t>() | 1;
  const std::string bytes = provider.ConsumeRemainingBytesAsString();

  // All bytes in one feed, then the delay runs out.
  heldBytes = 0;
  std::vector<Key> whole;
  {
    Run run(backspace);
    run.feed(bytes);
    run.expire();
    whole = run.keys();
  }

  // Cut into feeds anywhere but between a CR and what follows it (CR LF in one feed is one
  // Enter, in two it is two): the same keys.
  heldBytes = 0;
  {
    Run run(backspace);
    std::uint32_t state = seed;
    std::size_t from = 0;
    while (from < bytes.size()) {
      std::size_t to = std::min(bytes.size(), from + 1 + nextRandom(state) % 12);
      while (to < bytes.size() && bytes[to - 1] == '\r') ++to;
      run.feed(std::string_view(bytes).substr(from, to - from));
      from = to;
    }
    run.expire();
    require(run.keys() == whole);
  }

  // The delay may run out between any two feeds.
  heldBytes = 0;
  {
    Run run(backspace);
    std::uint32_t state = seed * 7 + 1;
    std::size_t from = 0;
    while (from < bytes.size()) {
      const std::uint32_t roll = nextRandom(state);
      const std::size_t to = std::min(bytes.size(), from + 1 + roll % 8);
      run.feed(std::string_view(bytes).substr(from, to - from));
      if ((roll >> 8) % 4 == 0) run.expire();
      from = to;
    }
    run.expire();
  }
  return 0;
}
