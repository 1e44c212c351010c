#include "platform/win32/TopDownDib.h"

#include <tmmintrin.h>

#include <cstring>

namespace tallovik {

namespace {

BITMAPINFO TopDownInfo(int32_t width, int32_t height, WORD bitsPerPixel) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Pixels x from `first` on, one by one.
void PackPixels32To24(const uint8_t* from, int32_t first, int32_t width, uint8_t* to) {
  from += static_cast<size_t>(first) * 4;
  to += static_cast<size_t>(first) * 3;
  for (int32_t x = first; x < width; ++x, from += 4, to += 3) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
  }
}

// Four pixels per byte shuffle, then the rest one by one.
// Each 16-byte store writes 4 bytes past its 12 into the next two pixels of the row, which the
// next step writes again, so it runs while at least two pixels follow its four.
__attribute__((target("ssse3"))) void PackRow32To24Ssse3(const uint8_t* from, int32_t width,
                                                         uint8_t* to) {
  const __m128i dropUnused = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int32_t x = 0;
  for (; x + 6 <= width; x += 4) {
    const __m128i pixels =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + static_cast<size_t>(x) * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + static_cast<size_t>(x) * 3),
                     _mm_shuffle_epi8(pixels, dropUnused));
  }
  PackPixels32To24(from, x, width, to);
}

// One row of Blue, Green, Red, unused into Blue, Green, Red: a byte shuffle does four pixels at
// once on every processor that has one (all x86-64 ones since 2006), byte copies elsewhere.
void PackRow32To24(const uint8_t* from, int32_t width, uint8_t* to) {
  static const bool hasSsse3 = __builtin_cpu_supports("ssse3");
  if (hasSsse3)
    PackRow32To24Ssse3(from, width, to);
  else
    PackPixels32To24(from, 0, width, to);
}

}  // namespace

BITMAPINFO TopDownDibInfo(int32_t width, int32_t height) {
  return TopDownInfo(width, height, 24);
}

BITMAPINFO TopDownDib32Info(int32_t width, int32_t height) {
  return TopDownInfo(width, height, 32);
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
  // Every pixel is written below: a bitmap of the right size keeps its buffer as it is.
  if (dest.Width() != width || dest.Height() != height)
    dest.Reset(width, height);
  if (dest.IsEmpty())
    return;
  const size_t strideInBytes = TopDownDibStrideInBytes(width);
  const size_t rowBytes = static_cast<size_t>(dest.RowStrideInBytes());
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(dest.Row(y), rows + static_cast<size_t>(y) * strideInBytes, rowBytes);
}

void UnpackTopDownDib32(const uint8_t* rows, int32_t width, int32_t height, Bitmap& dest) {
  if (dest.Width() != width || dest.Height() != height)
    dest.Reset(width, height);
  if (dest.IsEmpty())
    return;
  const size_t strideInBytes = static_cast<size_t>(width) * 4;
  for (int32_t y = 0; y < height; ++y)
    PackRow32To24(rows + static_cast<size_t>(y) * strideInBytes, width, dest.Row(y));
}

}  // namespace tallovik
