/*
 * Computes test colours from pixel coordinates alone, so equal sizes always give equal pictures.
 */
#include "support/Patterned.h"

namespace tallovik::testing {

Rgb Grey(int32_t v) {
  const auto b = static_cast<uint8_t>(v);
  return Rgb{b, b, b};
}

Bitmap Patterned(int32_t width, int32_t height) {
  Bitmap bmp(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // The casts wrap modulo 256: at x = 7, y = 0 red is 259, stored as 3.
      bmp.SetPixel(x, y,
                   Rgb{static_cast<uint8_t>(37 * x + 11 * y), static_cast<uint8_t>(x * y + 5),
                       static_cast<uint8_t>(255 - 7 * x - 3 * y)});
    }
  }
  return bmp;
}

}  // namespace tallovik::testing
