#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/ScaleRatio.h"

namespace tallovik {

// Takes back a display's smooth stretch of a window that does not scale itself. The display
// shows own pixels enlarged by `scale` (physical per own, at least 1) with a bilinear filter:
// physical pixel X, counted from the window's corner, shows the own picture at
// u = (X + 1/2) / scale - 1/2, a blend of own pixels floor(u) and floor(u) + 1 (StretchBilinear
// draws it so). A plain average of the physical pixels under an own pixel keeps that blur, and
// at small scales a one-pixel line then falls to mid grey; so each own pixel is solved for
// instead: the least-squares own picture that the filter maps onto the physical pixels, one axis
// after the other (the filter is separable), rounded to nearest and clamped to 0..255.
// `source` holds physical pixels whose column 0 is physical column `sourceX` from the window's
// corner (row 0 row `sourceY`); `target` becomes targetWidth x targetHeight own pixels from own
// column `ownX` and row `ownY`. The source should reach two own pixels past the target on every
// side; physical pixels that blend own pixels beyond that are not used.
// Refused, decided here: a scale under 1 or unusable, a target of no size, or a source that
// leaves an own pixel without any physical pixel on it makes `target` empty.
void UnstretchBilinear(const Bitmap& source, ScaleRatio scale, int64_t sourceX, int64_t sourceY,
                       int64_t ownX, int64_t ownY, int32_t targetWidth, int32_t targetHeight,
                       Bitmap& target);

}  // namespace tallovik
