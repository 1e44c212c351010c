#pragma once

#include <array>
#include <cstdint>

#include "display/DisplayMapping.h"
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
// The same for a window that `mapping` puts on the screen (a screen pixel `shownIndex` from the
// edge of the window's screen rectangle). Bilinear with corner taps is bilinear here: the corners
// are a mapping of their own (CornersMapping).
DisplayBlend BlendAt(DisplayScaler scaler, const DisplayMapping& mapping, int32_t ownLength,
                     int64_t shownIndex);
// The same into `blend`, whose taps beyond the ones it gets are left as they were: for a caller
// that takes the blends of many screen pixels one after another, without clearing each.
void BlendAt(DisplayScaler scaler, const DisplayMapping& mapping, int32_t ownLength,
             int64_t shownIndex, DisplayBlend& blend);
// Whether the centre of screen pixel `shownIndex` lies on the edge between two own pixels (to the
// last bits of the arithmetic): there, nearest may take either, and displays differ (one in
// floating point takes one or the other as its rounding falls).
bool FallsBetweenOwnPixels(const DisplayMapping& mapping, int64_t shownIndex);

}  // namespace tallovik
