#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"

namespace tallovik {

// A part of a shown picture: columns Left .. Right - 1 and rows Top .. Bottom - 1.
struct ShownRegion {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

// All of a picture of that size.
inline ShownRegion WholeOf(const Bitmap& shown) {
  return ShownRegion{0, 0, shown.Width(), shown.Height()};
}

// `region` clipped to the picture (empty when nothing of it is left).
ShownRegion ClippedTo(ShownRegion region, const Bitmap& shown);

}  // namespace tallovik
