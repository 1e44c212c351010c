#include "imaging/Binarize.h"

#include <cstdint>
#include <span>

#include "imaging/PixelClass.h"

namespace tallovik {

void BinarizeBitmap(Bitmap& bmp) {
  // One pass over all pixels in scan order: the rows lie end to end, and the carried colour runs
  // on across row ends anyway. The rules stay branches: a band is mostly long runs of one colour,
  // where they are predicted well (a branch-free form measured slower on a hand band).
  const std::span<uint8_t> bytes = bmp.Bytes();
  uint8_t* p = bytes.data();
  uint8_t* const end = p + bytes.size();
  // Starting white: glyphs begin at the paper corner of their ink box, and a band's top-left
  // corner lies on the table, whose dark green fires the black rule at once.
  uint8_t carried = 255;
  for (; p != end; p += Bitmap::kBytesPerPixel) {
    const int64_t red = p[2];
    const int64_t m = GreenBlueMean(p[1], p[0]);
    if (IsPaperColor(red, m)) {
      carried = 255;
    } else if (IsBlackInkColor(red, m)) {
      carried = 0;
    } else if (IsRedInkColor(red, m)) {
      carried = 0;
    }
    p[0] = carried;
    p[1] = carried;
    p[2] = carried;
  }
}

}  // namespace tallovik
