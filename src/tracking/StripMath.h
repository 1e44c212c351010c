#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tallovik {

// length x percent div 100, truncating toward zero, formed in 64-bit so no length can overflow.
inline int32_t PercentOf(int32_t length, int32_t percent) {
  return static_cast<int32_t>(static_cast<int64_t>(length) * percent / 100);
}

// A coordinate derived from measured values (edges, pitches, widths), saturated to the 32-bit
// range instead of wrapping; the scanners then find nothing at such a place.
inline int32_t Coordinate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace tallovik
