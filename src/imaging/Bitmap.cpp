/*
 * Stores a picture as one gapless byte buffer and gives access to it by row, pixel or rectangle.
 * Reset and Resize keep the width, height and buffer length in step, and the row and pixel methods
 * compute their offsets from that. Row aborts on a bad index, while the pixel and rectangle
 * methods check or clip their coordinates first, so they never reach that abort.
 */
#include "imaging/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tallovik {

Bitmap::Bitmap(int32_t width, int32_t height) {
  Reset(width, height);
}

Bitmap::Bitmap(int32_t width, int32_t height, Rgb fill) {
  Reset(width, height, fill);
}

void Bitmap::Reset(int32_t width, int32_t height, Rgb fill) {
  if (width <= 0 || height <= 0) {
    width_ = 0;
    height_ = 0;
    bytes_.clear();
    return;
  }
  // Sized in size_t from the 32-bit sides, so the byte count cannot wrap. The row stride
  // (3 x width) must still fit the signed 32-bit stride, which caps width below 2^31 / 3.
  if (width > INT32_MAX / kBytesPerPixel)
    std::abort();
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
  width_ = width;
  height_ = height;
  bytes_.assign(count, 0);
  // The buffer was just zeroed, which already is black, so only other colours need writing.
  if (fill != kBlack) {
    // The first row pixel by pixel, the others as copies of it.
    const size_t stride = static_cast<size_t>(width) * kBytesPerPixel;
    for (size_t i = 0; i < stride; i += kBytesPerPixel) {
      bytes_[i] = fill.Blue;
      bytes_[i + 1] = fill.Green;
      bytes_[i + 2] = fill.Red;
    }
    // For a 2 x 3 bitmap the stride is 6 and the count 18, so row 0 is copied to offsets 6 and 12.
    for (size_t at = stride; at < count; at += stride)
      std::memcpy(bytes_.data() + at, bytes_.data(), stride);
  }
}

void Bitmap::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) {
    width_ = 0;
    height_ = 0;
    bytes_.clear();  // keeps the capacity
    return;
  }
  if (width > INT32_MAX / kBytesPerPixel)
    std::abort();
  width_ = width;
  height_ = height;
  // Old bytes keep their place in the buffer, not their coordinates: after a change of width they
  // belong to other pixels.
  bytes_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel);
}

uint8_t* Bitmap::Row(int32_t y) {
  // An empty bitmap has height 0, so every index stops here.
  if (y < 0 || y >= height_)
    std::abort();  // a caller skipped its bounds check
  return bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(RowStrideInBytes());
}

const uint8_t* Bitmap::Row(int32_t y) const {
  if (y < 0 || y >= height_)
    std::abort();
  return bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(RowStrideInBytes());
}

uint32_t Bitmap::Pixel(int32_t x, int32_t y) const noexcept {
  if (!Contains(x, y))
    return kOutsideColor;
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * kBytesPerPixel;
  // Memory holds blue first, but the result has red in the low byte: Rgb{1, 2, 3} is stored as 3,
  // 2, 1 and returned as 0x00030201.
  return static_cast<uint32_t>(p[2]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[0]) << 16);
}

Rgb Bitmap::ColorAt(int32_t x, int32_t y) const noexcept {
  // Outside the bitmap all three bytes are 255, so the result equals kWhite.
  const uint32_t c = Pixel(x, y);
  return Rgb{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
             static_cast<uint8_t>((c >> 16) & 0xFF)};
}

void Bitmap::SetPixel(int32_t x, int32_t y, Rgb color) noexcept {
  if (!Contains(x, y))
    return;
  uint8_t* p = Row(y) + static_cast<size_t>(x) * kBytesPerPixel;
  p[0] = color.Blue;
  p[1] = color.Green;
  p[2] = color.Red;
}

void Bitmap::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                      Rgb color) noexcept {
  const int32_t x0 = std::max(left, 0);
  const int32_t y0 = std::max(top, 0);
  const int32_t x1 = std::min(right, width_ - 1);
  // A rectangle wholly outside, or an empty bitmap, leaves an end below its start, and nothing is
  // written.
  const int32_t y1 = std::min(bottom, height_ - 1);
  for (int32_t y = y0; y <= y1; ++y) {
    uint8_t* row = Row(y);
    for (int32_t x = x0; x <= x1; ++x) {
      row[3 * x] = color.Blue;
      row[3 * x + 1] = color.Green;
      row[3 * x + 2] = color.Red;
    }
  }
}

}  // namespace tallovik
