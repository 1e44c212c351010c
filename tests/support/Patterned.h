#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"

namespace tallovik::testing {

// The grey of level `v` (0..255): all three bytes alike.
Rgb Grey(int32_t v);

// A picture whose bytes differ per pixel and per channel, so that a pixel moved, dropped or mixed
// with another shows.
Bitmap Patterned(int32_t width, int32_t height);

}  // namespace tallovik::testing
