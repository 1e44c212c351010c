#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// The lock picture's ground: pixels of this colour are not drawn, so the board shows through.
inline constexpr Rgb kLockIconTransparent{255, 0, 255};

// The 32 x 32 picture in the unseen column that opens the about box: a grey key and a gold key
// side by side on a transparent ground.
Bitmap LockIconPicture();

}  // namespace tallovik
