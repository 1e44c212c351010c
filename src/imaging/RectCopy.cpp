#include "imaging/RectCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace tallovik {
namespace {

// The part of the inclusive box that the bitmap has: only pixels it really has are copied (an
// area past the border is cut off rather than read). Right < Left or Bottom < Top when none.
TRect ClipToBitmap(const Bitmap& bmp, const TRect& box) {
  return TRect{std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, bmp.Width() - 1),
               std::min(box.Bottom, bmp.Height() - 1)};
}

}  // namespace

void CopyRectToBitmap(const Bitmap& source, const TRect& box, Bitmap& dest) {
  if (&source == &dest) {
    CropBitmapTo(box.Left, box.Right, box.Top, box.Bottom, dest);
    return;
  }
  const TRect kept = ClipToBitmap(source, box);
  if (kept.Right < kept.Left || kept.Bottom < kept.Top) {
    dest.Reset(0, 0);
    return;
  }
  // Every pixel of dest is written below, so its buffer is kept (no allocation when it is large
  // enough) and not cleared first.
  dest.Resize(kept.Right - kept.Left + 1, kept.Bottom - kept.Top + 1);
  const size_t rowBytes = static_cast<size_t>(dest.RowStrideInBytes());
  const size_t leftByte = static_cast<size_t>(kept.Left) * Bitmap::kBytesPerPixel;
  for (int32_t y = kept.Top; y <= kept.Bottom; ++y)
    std::memcpy(dest.Row(y - kept.Top), source.Row(y) + leftByte, rowBytes);
}

void CropBitmapTo(int32_t left, int32_t right, int32_t top, int32_t bottom, Bitmap& bmp) {
  const TRect kept = ClipToBitmap(bmp, TRect{left, top, right, bottom});
  if (kept.Right < kept.Left || kept.Bottom < kept.Top) {
    bmp.Reset(0, 0);
    return;
  }
  // In place, row by row from the top: the rows lie end to end, and each kept row moves to an
  // address no higher than where it was (the new stride is no longer, the new first row no lower),
  // so it only ever overwrites bytes already moved or not kept. Shrinking then keeps the buffer.
  const std::span<uint8_t> bytes = bmp.Bytes();
  const size_t oldStride = static_cast<size_t>(bmp.RowStrideInBytes());
  const size_t newStride = static_cast<size_t>(kept.Right - kept.Left + 1) * Bitmap::kBytesPerPixel;
  const size_t leftByte = static_cast<size_t>(kept.Left) * Bitmap::kBytesPerPixel;
  for (int32_t y = kept.Top; y <= kept.Bottom; ++y) {
    std::memmove(bytes.data() + static_cast<size_t>(y - kept.Top) * newStride,
                 bytes.data() + static_cast<size_t>(y) * oldStride + leftByte, newStride);
  }
  bmp.Resize(kept.Right - kept.Left + 1, kept.Bottom - kept.Top + 1);
}

}  // namespace tallovik
