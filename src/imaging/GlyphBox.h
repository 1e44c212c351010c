#pragma once

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// Boxes the rank glyph in the corner strip `area` of one card in a binarised band, by the four
// white-run searches (top, left, right, bottom). Returns (Left, Top, Right, Bottom), all inside.
// A pixel outside the band counts as not white, so nothing outside it is read. A search that finds
// no white run gives 0 (row or column 0 of the band), and the later searches start from there:
// callers keep only boxes more than 5 wide and 10 high, and even those may reach past the band.
TRect LocateGlyphBox(const Bitmap& band, const TRect& area);

}  // namespace tallovik
