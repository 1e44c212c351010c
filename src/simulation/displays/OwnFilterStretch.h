#pragma once

#include "display/DisplayScaler.h"
#include "imaging/Bitmap.h"
#include "simulation/displays/DisplayPlacement.h"
#include "simulation/displays/ShownRegion.h"

namespace tallovik {

// The simulator's own filters under any placement: screen pixel i shows the own pixels the filter
// blends around OwnAt(i + 1/2), as the display model's BlendAt has them (the corner-aligned
// bilinear puts the first and last own pixel centres on the rectangle's first and last screen
// pixel centres, moved by the origin). Separable, in double, each byte rounded once to nearest
// (halves to even) and clamped to 0..255; own pixels past the window's edges repeat its edge
// pixels. At the nominal mapping with both origins 0 these are the bytes StretchForDisplay gives.
// Writes the pixels of `region` (clipped to `shown`) of a picture of shown's size; nothing for an
// empty `own`.
void StretchOwnFilter(const Bitmap& own, DisplayScaler scaler, const DisplayMapping& x,
                      const DisplayMapping& y, ScreenRect region, Bitmap& shown);

}  // namespace tallovik
