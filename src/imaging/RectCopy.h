#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// Dest becomes the pixels of `box` (all four bounds inside) of `source`, box.Left/box.Top landing
// at (0, 0). A box that reaches past the source is clipped to it, so Dest holds only pixels the
// source has; a box with Right < Left or Bottom < Top, or one wholly outside, leaves Dest empty.
// Dest keeps its byte buffer (no allocation when it is large enough); Dest may be Source.
void CopyRectToBitmap(const Bitmap& source, const TRect& box, Bitmap& dest);

// Cuts `bmp` down to columns left..right and rows top..bottom of itself (bounds inside), with
// the same clipping rule as CopyRectToBitmap. In place: the buffer is kept.
void CropBitmapTo(int32_t left, int32_t right, int32_t top, int32_t bottom, Bitmap& bmp);

}  // namespace tallovik
