#pragma once

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik::bench {

// Width and height of the hand band of an 800 x 700 table window.
inline constexpr int32_t kHandBandWidth = 672;
inline constexpr int32_t kHandBandHeight = 151;

// A colour hand band as a capture would bring it: a shaded green table, 17 overlapping cards
// with grey, softened borders, and a black or red rank mark in each card's corner. Drawn here so
// the benchmarks need no renderer; the colours cover every branch of the binarisation.
Bitmap MakeHandBand();

// Where MakeHandBand draws card `card`'s rank mark (0..16): its white corner area, all four
// bounds inside.
TRect HandGlyphBox(int32_t card);

}  // namespace tallovik::bench
