#pragma once

#include <cstdint>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// Brings a picture the display stretched by `scale` back to the window's own pixels. Measured in
// units of 1 / scale.Denominator of a source pixel (so one target pixel is scale.Numerator units
// wide), target pixel (i, j) covers [offsetX + i x Numerator, offsetX + (i + 1) x Numerator) by
// the same in y from offsetY, and becomes the average of the source pixels under it, each
// weighted by the part of it that falls in the target pixel: exact integer sums, rounded once to
// nearest (halves to even) per channel.
// Refused, decided here: a scale that is not usable, a negative offset, a target of no size, or a
// target reaching past the source's last column or row makes `target` empty; nothing is read
// outside the source.
void AreaAverage(const Bitmap& source, ScaleRatio scale, int32_t offsetX, int32_t offsetY,
                 int32_t targetWidth, int32_t targetHeight, Bitmap& target);

}  // namespace tallovik
