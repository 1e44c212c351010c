#pragma once

#include <cstdint>

namespace tallovik {

// Four signed bounds. Which of them belong to the rectangle is the caller's contract: a screen
// capture takes Right and Bottom as the first column and row outside, everything else in this
// code base takes all four bounds as inside.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace tallovik
