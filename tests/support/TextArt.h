#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// Pictures written as text, one string per row:
//   '#' black, '.' white, 'r' red (255, 0, 0), 'g' mid grey (128, 128, 128),
//   'G' the green of a card table (30, 120, 60), 'y' yellow (255, 255, 0).
// Any other character reads as white. Rows of different lengths are padded with white.
Bitmap BitmapFromTextArt(const std::vector<std::string_view>& rows);

// The reverse, for failure messages: black '#', white '.', red 'r', anything else '?'.
std::string TextArtFromBitmap(const Bitmap& bitmap);

}  // namespace tallovik
