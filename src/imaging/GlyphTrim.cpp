/*
 * Scans every pixel of the glyph for the outermost ink, then hands those bounds to CropBitmapTo,
 * which cuts in place.
 */
#include "imaging/GlyphTrim.h"

#include <algorithm>

#include "imaging/RectCopy.h"

namespace tallovik {

void TrimToInk(Bitmap& glyph) {
  // The bounds start inside out, so the first ink pixel sets all four.
  int32_t minY = glyph.Height();
  int32_t maxY = -1;
  int32_t minX = glyph.Width();
  int32_t maxX = -1;
  for (int32_t y = 0; y < glyph.Height(); ++y) {
    const uint8_t* row = glyph.Row(y);
    for (int32_t x = 0; x < glyph.Width(); ++x) {
      if (row[3 * x] != 255) {
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  if (maxX < 0)
    return;  // no ink: keep the glyph (see header)
  CropBitmapTo(minX, maxX, minY, maxY, glyph);
}

}  // namespace tallovik
