#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// Turns a colour bitmap black and white in place by the pixel classes (imaging/PixelClass.h):
// paper becomes white, black and red ink black; a pixel of no class repeats the colour carried
// from the pixel before it in scan order, across row ends too. The carried colour starts white.
void BinarizeBitmap(Bitmap& bmp);

}  // namespace tallovik
