#include "tracking/GlyphCut.h"

#include <cstdint>

#include "imaging/GlyphBox.h"
#include "imaging/GlyphTrim.h"
#include "imaging/RectCopy.h"

namespace tallovik {

bool CutGlyph(CardSlot& slot, const TRect& searchRect, const Bitmap& strip, const Bitmap& colour) {
  slot.Box = TRect{};
  slot.Box = LocateGlyphBox(strip, searchRect);
  // Differences in 64-bit: a box found from an odd search area may hold far-apart bounds.
  const int64_t width = static_cast<int64_t>(slot.Box.Right) - slot.Box.Left;
  const int64_t height = static_cast<int64_t>(slot.Box.Bottom) - slot.Box.Top;
  if (width < 6 || height < 11)
    return false;
  CopyRectToBitmap(colour, slot.Box, slot.Glyph);
  TrimToInk(slot.Glyph);
  return true;
}

}  // namespace tallovik
