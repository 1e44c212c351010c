#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "imaging/Rect.h"

namespace tallovik {

// Boxes the rank glyph of one card in the binarised strip (searching `searchRect`), then copies
// the box out of the colour picture into the slot's glyph and trims it to its ink. False when the
// box is too small to hold a glyph (narrower than 6 or lower than 11 between its bounds); the
// slot then keeps the small box and its old glyph.
bool CutGlyph(CardSlot& slot, const TRect& searchRect, const Bitmap& strip, const Bitmap& colour);

// Cuts the glyphs of slots 0..n-1 of a row of overlapping cards whose top row is `rowY`: each
// searched from one column right of its edge to two columns left of the next slot's edge (the
// caller puts a sentinel edge in slot n), 2 to 35 rows below the top row. Stops at the first
// failed cut and returns false; the slots cut before keep their new glyphs.
bool CutGlyphRow(SlotArray& slots, int32_t n, int32_t rowY, const Bitmap& strip,
                 const Bitmap& colour);

}  // namespace tallovik
