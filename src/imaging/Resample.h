#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// Replaces `glyph` by its bilinear resampling to the reference's width and height (the
// reference's pixels are never read). Exact integer weights; corners map to corners, and a
// glyph that already has the reference's size comes out unchanged.
// Refused or degenerate input, decided here: a reference under 2 x 2 leaves the glyph as it is
// (the weights divide by its width - 1 and height - 1); an empty glyph becomes a white picture of
// the reference's size, which holds no ink and is recognised as nothing.
void ResampleToSize(const Bitmap& reference, Bitmap& glyph);

}  // namespace tallovik
