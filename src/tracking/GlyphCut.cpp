#include "tracking/GlyphCut.h"

#include <cstdint>

#include "imaging/GlyphBox.h"
#include "imaging/GlyphTrim.h"
#include "imaging/RectCopy.h"
#include "tracking/StripMath.h"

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

bool CutGlyphRow(SlotArray& slots, int32_t n, int32_t rowY, const Bitmap& strip,
                 const Bitmap& colour) {
  for (int32_t i = 0; i < n && i + 1 < kSlotCount; ++i) {
    const TRect search{slots[i].EdgeX + 1, rowY + 2, Coordinate(int64_t{slots[i + 1].EdgeX} - 2),
                       rowY + 35};
    if (!CutGlyph(slots[i], search, strip, colour))
      return false;
  }
  return true;
}

}  // namespace tallovik
