#include "imaging/Binarize.h"

namespace tallovik {

void BinarizeBitmap(Bitmap& bmp) {
  // Starting white: glyphs begin at the paper corner of their ink box, and a band's top-left
  // corner lies on the table, whose dark green fires the black rule at once.
  uint8_t carried = 255;
  const int32_t width = bmp.Width();
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    uint8_t* p = bmp.Row(y);
    for (int32_t x = 0; x < width; ++x, p += 3) {
      const int32_t blue = p[0];
      const int32_t green = p[1];
      const int32_t red = p[2];
      const int32_t m = (blue + green) / 2;
      if (m > 160 && red > 100) {
        carried = 255;
      } else if (red < 100 && (red + m) / 3 < 80) {
        carried = 0;
      } else if (red > 180 && m < 100) {
        carried = 0;
      }
      p[0] = carried;
      p[1] = carried;
      p[2] = carried;
    }
  }
}

}  // namespace tallovik
