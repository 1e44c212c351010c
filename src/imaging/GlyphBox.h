#pragma once

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// Boxes the rank glyph in the corner strip `area` of one card in a binarised band, by the four
// white-run searches (top, left, right, bottom). Returns (Left, Top, Right, Bottom), all inside.
TRect LocateGlyphBox(const Bitmap& band, const TRect& area);

}  // namespace tallovik
