#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"

namespace tallovik {

// Copies all of `picture` into `dest` with its top left corner at (left, top). The part that
// would land outside `dest` is cut off, never written.
void PasteBitmap(const Bitmap& picture, int32_t left, int32_t top, Bitmap& dest);

// Two bands stacked as one picture, the lower band under the upper one (as the hand band lies
// under the play band on the table), a white gap of 6 rows between, as wide as the wider band;
// either may be empty, and two empty bands give an empty picture.
Bitmap StackBands(const Bitmap& upperBand, const Bitmap& lowerBand);

}  // namespace tallovik
