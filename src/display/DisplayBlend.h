#pragma once

#include <array>
#include <cstdint>

#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"

namespace tallovik {

// One screen pixel along an axis: the window pixels it blends, with weights that sum to 1.
struct DisplayBlend {
  static constexpr int32_t kMaxTaps = 20;  // a box over up to 1 / kMaxScaleFactor of a pixel
  std::array<int32_t, kMaxTaps> Index{};
  std::array<double, kMaxTaps> Weight{};
  int32_t Count = 0;
};

// The blend that screen pixel `shownIndex` (0 .. shownLength - 1, from the window's corner) shows
// of a window ownLength pixels long, stretched by `scale` (usable, in lowest terms) to
// shownLength. Positions past either end of the window take its end pixel, as a display repeats
// the edge of what it stretches.
DisplayBlend BlendAt(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength, int32_t shownLength,
                     int64_t shownIndex);

}  // namespace tallovik
