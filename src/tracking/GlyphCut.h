#pragma once

#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "imaging/Rect.h"

namespace tallovik {

// Boxes the rank glyph of one card in the binarised strip (searching `searchRect`), then copies
// the box out of the colour picture into the slot's glyph and trims it to its ink. False when the
// box is too small to hold a glyph (narrower than 6 or lower than 11 between its bounds); the
// slot then keeps the small box and its old glyph.
bool CutGlyph(CardSlot& slot, const TRect& searchRect, const Bitmap& strip, const Bitmap& colour);

}  // namespace tallovik
