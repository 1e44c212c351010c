#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tallovik {

// Whole-number helpers for coordinates: values are formed in 64 bits, where no sum or product of
// 32-bit coordinates and percentages overflows, and come back to 32 bits only here.

constexpr bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

// `value` clamped to the 32-bit range instead of wrapping round: a coordinate that far out lies
// outside every bitmap and window, so what is looked for there is simply not found.
constexpr int32_t SaturatedInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// length x percent div 100, truncating toward zero (a fraction of a width or a height).
constexpr int32_t PercentOf(int32_t length, int32_t percent) {
  return static_cast<int32_t>(int64_t{length} * percent / 100);
}
constexpr int64_t PercentOf(int64_t length, int32_t percent) {
  return length * percent / 100;
}

}  // namespace tallovik
