// A fixed array indexed 1..N, as the program's lists are numbered (the text's lines 1..7).
#pragma once

#include <array>
#include <cstddef>

namespace state {

template <typename T, std::size_t N>
class OneBased {
 public:
  T& operator()(int index) { return items_.at(static_cast<std::size_t>(index - 1)); }
  const T& operator()(int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }
  static constexpr int size() { return static_cast<int>(N); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const OneBased&) const = default;

 private:
  std::array<T, N> items_{};
};

}  // namespace state
