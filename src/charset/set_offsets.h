// Where each set's record stands in the datafile. The positions are fixed by the program,
// never read from the file; the loader, the integrity test and the builder share this table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "state/character_set.h"

namespace charset {

// Byte positions counted from 1: position p lies p - 1 bytes from the start of the file.
inline constexpr std::array<std::int32_t, state::kSetCount> SetOffsetTable = {
    5,     673,   1424,  1965,  2577,  3183,  3796,  4421,  5046,  5658,   // 1-10
    6362,  7069,  7776,  8483,  9190,  9969,  10868, 11686, 12654, 13746,  // 11-20
    14431, 15049, 15753, 16530, 17305, 18167, 19357, 21272, 22768, 24060,  // 21-30
    25253, 26510, 27920, 29250, 30653, 32087, 33994, 35849, 37716, 39317,  // 31-40
    41081, 43053, 45025, 46992, 48967, 50374, 52894, 53757, 55431, 56735,  // 41-50
    57419, 58633, 59731, 61379,                                            // 51-54
};

// Each record is preceded by the separator byte, CR LF and one filler blank.
inline constexpr std::uint8_t kSeparator = 0x01;
inline constexpr std::int32_t kSeparatorDistance = 4;  // the separator stands at p - 4

inline constexpr bool isSetNumber(int set) {
  return set >= 1 && set <= state::kSetCount;
}

// The position of set 1..54.
inline constexpr std::int32_t setPosition(int set) {
  return SetOffsetTable[static_cast<std::size_t>(set - 1)];
}

// The bytes a record may take before the next set's separator; the last set runs to the end.
inline constexpr std::optional<std::int32_t> recordRoom(int set) {
  if (!isSetNumber(set) || set == state::kSetCount) return std::nullopt;
  return setPosition(set + 1) - kSeparatorDistance - setPosition(set);
}

static_assert(recordRoom(1) == 664 && recordRoom(3) == 537 && recordRoom(46) == 2516);

}  // namespace charset
