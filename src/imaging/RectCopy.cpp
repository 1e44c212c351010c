#include "imaging/RectCopy.h"

#include <algorithm>
#include <cstring>

namespace tallovik {

void CopyRectToBitmap(const Bitmap& source, const TRect& box, Bitmap& dest) {
  // Clip once: only pixels the source really has are copied (an area past the border is cut
  // off rather than read).
  const int32_t left = std::max(box.Left, 0);
  const int32_t top = std::max(box.Top, 0);
  const int32_t right = std::min(box.Right, source.Width() - 1);
  const int32_t bottom = std::min(box.Bottom, source.Height() - 1);
  if (right < left || bottom < top) {
    dest.Reset(0, 0);
    return;
  }
  Bitmap target(right - left + 1, bottom - top + 1);
  const size_t rowBytes = static_cast<size_t>(target.RowStrideInBytes());
  for (int32_t y = top; y <= bottom; ++y) {
    std::memcpy(target.Row(y - top), source.Row(y) + static_cast<size_t>(left) * 3, rowBytes);
  }
  dest = std::move(target);
}

void CropBitmapTo(int32_t left, int32_t right, int32_t top, int32_t bottom, Bitmap& bmp) {
  Bitmap target;
  CopyRectToBitmap(bmp, TRect{left, top, right, bottom}, target);
  bmp = std::move(target);
}

}  // namespace tallovik
