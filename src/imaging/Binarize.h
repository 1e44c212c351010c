#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// Turns a colour bitmap black and white in place. Bright pixels (M > 160, R > 100) become white,
// dark ones (R < 100, (R + M) / 3 < 80) and strong reds (R > 180, M < 100) black, with
// M = (B + G) / 2; any other pixel repeats the colour carried from the pixel before it in scan
// order, across row ends too. The carried colour starts white.
void BinarizeBitmap(Bitmap& bmp);

}  // namespace tallovik
