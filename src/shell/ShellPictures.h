#pragma once

#include "imaging/Bitmap.h"

namespace tallovik {

// The window icon's ground: pixels of this colour are transparent in the icon.
inline constexpr Rgb kWindowIconTransparent{255, 0, 255};
inline constexpr int32_t kWindowIconSide = 48;

// The main window's 48 x 48 icon: two playing cards fanned over each other, the front one with a
// red pip and a black tally of four strokes beside it.
Bitmap WindowIconPicture();

inline constexpr int32_t kAboutPaintingWidth = 640;
inline constexpr int32_t kAboutPaintingHeight = 253;

// The about box's 640 x 253 landscape: a sky fading to the horizon, a low sun, two ranges of
// hills and a still lake that mirrors them.
Bitmap AboutPaintingPicture();

}  // namespace tallovik
