#pragma once

#include <cstdint>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// Enlarges `source` by `scale` into targetWidth x targetHeight with a bilinear filter over pixel
// centres, as a display shows a window that does not scale itself: target pixel x samples the
// source at (x + 1/2) / scale - 1/2, clamped to the first and last pixel. Exact integer weights,
// rounded once to nearest (halves to even); scale 1 at the source's size is a byte-for-byte copy.
// Refused, decided here: an empty source, an unusable scale or a target of no size makes
// `target` empty.
void StretchBilinear(const Bitmap& source, ScaleRatio scale, int32_t targetWidth,
                     int32_t targetHeight, Bitmap& target);
// The same for the target pixels of columns left .. right - 1 and rows top .. bottom - 1 only,
// into a target of that size that holds the rest already; a region reaching past the target is
// clipped to it. Does nothing on what StretchBilinear refuses.
void StretchBilinearRegion(const Bitmap& source, ScaleRatio scale, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, Bitmap& target);

// Clips the region of columns left .. right - 1 and rows top .. bottom - 1 to `target`, as the
// region stretches do; false when nothing of it is left.
bool ClipRegionTo(const Bitmap& target, int32_t& left, int32_t& top, int32_t& right,
                  int32_t& bottom);

}  // namespace tallovik
