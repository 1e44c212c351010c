#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "simulation/displays/DisplayPlacement.h"
#include "simulation/displays/ShownRegion.h"

namespace tallovik {

// The filters of pixman (the X server's compositing library) that a compositor stretches a window
// with.
enum class PixmanFilter : uint8_t {
  kNearest,   // PIXMAN_FILTER_NEAREST
  kBilinear,  // PIXMAN_FILTER_BILINEAR
  kBox,       // PIXMAN_FILTER_SEPARABLE_CONVOLUTION, a box reconstruction sampled by a box
};

// Composites `own` into `region` (clipped to `shown`, whose other pixels are left as they are)
// through pixman: the source image carries the transform from screen to own pixels that the two
// axis maps give, in pixman's 16.16 fixed point, and pads past its edges (PIXMAN_REPEAT_PAD).
// Nothing for an empty `own`.
void StretchWithPixman(const Bitmap& own, PixmanFilter filter, const DisplayMapping& x,
                       const DisplayMapping& y, ScreenRect region, Bitmap& shown);

// Windows' "System (Enhanced)" scaling: every own pixel repeated `factor` times each way (the
// whole factor at or above the scale), then that picture stretched down onto the screen by pixman
// with `filter`, the same placement at 1 / factor of the ratio.
void StretchGdiChain(const Bitmap& own, int32_t factor, PixmanFilter filter,
                     const DisplayMapping& x, const DisplayMapping& y, ScreenRect region,
                     Bitmap& shown);

}  // namespace tallovik
