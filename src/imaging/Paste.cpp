/*
 * Copies pixels between bitmaps as runs of row bytes: PasteBitmap clips the picture to the
 * destination, and StackBands uses it twice on a white canvas.
 */
#include "imaging/Paste.h"

#include <algorithm>
#include <cstddef>

namespace tallovik {

void PasteBitmap(const Bitmap& picture, int32_t left, int32_t top, Bitmap& dest) {
  // Clip once: the columns and rows of `picture` that land inside `dest`.
  const int64_t firstX = std::max<int64_t>(0, -int64_t{left});
  const int64_t firstY = std::max<int64_t>(0, -int64_t{top});
  // With left = -3, a picture 10 wide and a dest 5 wide, firstX is 3 and endX is min(10, 8) = 8:
  // five columns, landing from column 0.
  const int64_t endX = std::min<int64_t>(picture.Width(), int64_t{dest.Width()} - left);
  const int64_t endY = std::min<int64_t>(picture.Height(), int64_t{dest.Height()} - top);
  if (firstX >= endX || firstY >= endY)
    return;
  const size_t bytes = static_cast<size_t>(endX - firstX) * Bitmap::kBytesPerPixel;
  const size_t sourceOffset = static_cast<size_t>(firstX) * Bitmap::kBytesPerPixel;
  const size_t destOffset = static_cast<size_t>(left + firstX) * Bitmap::kBytesPerPixel;
  for (int64_t y = firstY; y < endY; ++y) {
    std::copy_n(picture.Row(static_cast<int32_t>(y)) + sourceOffset, bytes,
                dest.Row(static_cast<int32_t>(top + y)) + destOffset);
  }
}

Bitmap StackBands(const Bitmap& upperBand, const Bitmap& lowerBand) {
  constexpr int32_t kGap = 6;
  const int32_t width = std::max(upperBand.Width(), lowerBand.Width());
  if (width == 0)
    return Bitmap{};
  // Starting white fills the gap and the columns beside a narrower band, which neither paste below
  // writes.
  Bitmap stacked(width, upperBand.Height() + kGap + lowerBand.Height(), kWhite);
  PasteBitmap(upperBand, 0, 0, stacked);
  PasteBitmap(lowerBand, 0, upperBand.Height() + kGap, stacked);
  return stacked;
}

}  // namespace tallovik
