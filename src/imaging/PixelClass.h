#pragma once

#include <cstdint>

namespace tallovik {

// The colour classes that the binarisation, the joker test and the clean-up of a stretched band
// sort pixels into, from the red byte and M, the mean of the green and blue bytes (truncated).
// The rules are tested in this order: paper first, then black ink, then red ink; a pixel that
// meets none has no class. Values in 64 bits, so that no caller's components can overflow them.

constexpr int64_t GreenBlueMean(int64_t green, int64_t blue) {
  return (green + blue) / 2;
}

// Paper: bright in green and blue (M over 160) and not dark in red (over 100).
constexpr bool IsPaperColor(int64_t red, int64_t greenBlueMean) {
  return greenBlueMean > 160 && red > 100;
}

// Black ink: dark overall ((R + M) / 3 under 80) with little red (under 100).
constexpr bool IsBlackInkColor(int64_t red, int64_t greenBlueMean) {
  return red < 100 && (red + greenBlueMean) / 3 < 80;
}

// Red ink: strong red (over 180) with little green and blue (M under 100).
constexpr bool IsRedInkColor(int64_t red, int64_t greenBlueMean) {
  return red > 180 && greenBlueMean < 100;
}

}  // namespace tallovik
