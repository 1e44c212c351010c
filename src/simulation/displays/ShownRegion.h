#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/sim/Stretch.h"

namespace tallovik {

// A part of a shown picture, in its pixels: columns Left .. Right - 1 and rows Top .. Bottom - 1.

// All of a picture of that size.
inline ScreenRect WholeOf(const Bitmap& shown) {
  return ScreenRect{0, 0, shown.Width(), shown.Height()};
}

// `region` clipped to the picture as the simulator's region stretches clip theirs; nothing is
// left of it when IsEmptyRegion.
inline ScreenRect ClippedTo(ScreenRect region, const Bitmap& shown) {
  if (!ClipRegionTo(shown, region.Left, region.Top, region.Right, region.Bottom))
    return ScreenRect{};
  return region;
}
inline bool IsEmptyRegion(const ScreenRect& region) {
  return region.Left >= region.Right || region.Top >= region.Bottom;
}
inline int32_t WidthOf(const ScreenRect& region) {
  return region.Right - region.Left;
}
inline int32_t HeightOf(const ScreenRect& region) {
  return region.Bottom - region.Top;
}

}  // namespace tallovik
