/*
 * Locates each glyph in the binarised strip but copies its pixels from the colour picture, so both
 * must share one pixel grid.
 */
#include "tracking/GlyphCut.h"

#include "imaging/GlyphBox.h"
#include "imaging/GlyphTrim.h"
#include "imaging/RectCopy.h"
#include "tracking/SearchAreas.h"

namespace tallovik {

bool CutGlyph(CardSlot& slot, const TRect& searchRect, const Bitmap& strip, const Bitmap& colour) {
  slot.Box = TRect{};
  slot.Box = LocateGlyphBox(strip, searchRect);
  if (!HoldsGlyph(slot.Box))
    return false;
  CopyRectToBitmap(colour, slot.Box, slot.Glyph);
  TrimToInk(slot.Glyph);
  return true;
}

bool CutGlyphRow(SlotArray& slots, int32_t n, int32_t rowY, const Bitmap& strip,
                 const Bitmap& colour) {
  // Each pass reads the edge of slot i + 1, so the second bound keeps that read inside the array.
  for (int32_t i = 0; i < n && i + 1 < kSlotCount; ++i) {
    CardSlot& slot = slots[static_cast<size_t>(i)];
    const int32_t nextEdgeX = slots[static_cast<size_t>(i) + 1].EdgeX;
    if (!CutGlyph(slot, GlyphArea(slot.EdgeX, nextEdgeX, rowY), strip, colour))
      return false;
  }
  // Also reached when n is 0 or less, with no slot touched.
  return true;
}

}  // namespace tallovik
