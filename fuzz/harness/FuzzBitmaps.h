#pragma once

#include <cstdint>

#include "FuzzInput.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik::fuzz {

// The built-in deal's last moment (cards in both bands) drawn at the usual table size, once.
const Bitmap& RenderedTable();

// A colour the binarisation and the pixel classes tell apart: black, white, red, a grey, or any.
Rgb TakeColor(FuzzInput& in);

// A bitmap of 0..maxWidth x 0..maxHeight (mostly small) whose pixels tile the next bytes of the
// input (so a block as long as a row draws columns), with a few lines and boxes drawn over them:
// the card borders and edges the scanners look for.
Bitmap TakeBitmap(FuzzInput& in, int32_t maxWidth, int32_t maxHeight);

// Draws a few such lines and boxes from the input into `bitmap`.
void DrawShapes(FuzzInput& in, Bitmap& bitmap, int32_t count);

// A rectangle near a bitmap of the given size, or far outside it, or extreme.
TRect TakeRect(FuzzInput& in, int32_t width, int32_t height);

}  // namespace tallovik::fuzz
