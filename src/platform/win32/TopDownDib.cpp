#include "platform/win32/TopDownDib.h"

#include <cstring>

namespace tallovik {

BITMAPINFO TopDownDibInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

size_t TopDownDibStrideInBytes(int32_t width) {
  if (width <= 0)
    return 0;
  const size_t rowBytes = static_cast<size_t>(width) * Bitmap::kBytesPerPixel;
  return (rowBytes + 3) & ~static_cast<size_t>(3);
}

std::vector<uint8_t> PackTopDownDib(const Bitmap& bitmap) {
  const size_t strideInBytes = TopDownDibStrideInBytes(bitmap.Width());
  const size_t rowBytes = static_cast<size_t>(bitmap.RowStrideInBytes());
  std::vector<uint8_t> rows(strideInBytes * static_cast<size_t>(bitmap.Height()), 0);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    std::memcpy(rows.data() + static_cast<size_t>(y) * strideInBytes, bitmap.Row(y), rowBytes);
  return rows;
}

void UnpackTopDownDib(const uint8_t* rows, int32_t width, int32_t height, Bitmap& dest) {
  dest.Reset(width, height);
  if (dest.IsEmpty())
    return;
  const size_t strideInBytes = TopDownDibStrideInBytes(width);
  const size_t rowBytes = static_cast<size_t>(dest.RowStrideInBytes());
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(dest.Row(y), rows + static_cast<size_t>(y) * strideInBytes, rowBytes);
}

}  // namespace tallovik
