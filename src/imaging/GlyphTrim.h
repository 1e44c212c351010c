#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// Cuts a colour glyph down to the smallest rectangle holding all its ink; a pixel is ink when
// its Blue byte is not 255. A glyph without ink is left as it is: there is no rectangle to keep,
// and an empty glyph could not be measured or resampled by recognition.
void TrimToInk(Bitmap& glyph);

}  // namespace tallovik
