#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tallovik {

struct Rgb {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};

// What a pixel read by position gives outside the bitmap: every byte 255, so Red reads white.
inline constexpr uint32_t kOutsideColor = 0xFFFFFFFFu;

// A 24-bit picture: rows of Blue, Green, Red bytes, row 0 on top. Copies are deep and
// independent. Sizes are signed 32-bit like every coordinate; a bitmap with no rows or no
// columns is empty and holds no bytes.
class Bitmap {
 public:
  static constexpr int32_t kBytesPerPixel = 3;

  Bitmap() = default;
  // Every pixel starts black. Negative sizes give an empty bitmap.
  Bitmap(int32_t width, int32_t height);
  Bitmap(int32_t width, int32_t height, Rgb fill);

  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }
  bool IsEmpty() const noexcept { return width_ == 0 || height_ == 0; }
  int32_t RowStrideInBytes() const noexcept { return width_ * kBytesPerPixel; }

  // Replaces size and contents; every pixel becomes `fill`. Negative sizes give an empty bitmap.
  void Reset(int32_t width, int32_t height, Rgb fill = kBlack);
  // Replaces the size for a caller that then writes every pixel: the byte buffer is kept (no
  // allocation when it is large enough already), and pixels are not cleared - what they hold
  // until written is left over from before (new bytes past the old size are 0). Negative sizes
  // give an empty bitmap.
  void Resize(int32_t width, int32_t height);

  bool Contains(int32_t x, int32_t y) const noexcept {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Start of row y: 3 x Width bytes. The row index is checked in every build; a bad index is a
  // bug in the caller and stops the program rather than touching foreign memory.
  uint8_t* Row(int32_t y);
  const uint8_t* Row(int32_t y) const;
  // Every row one after the other, no gap between them: Height x RowStrideInBytes bytes, for a
  // routine that treats all pixels alike in scan order.
  std::span<uint8_t> Bytes() noexcept { return bytes_; }
  std::span<const uint8_t> Bytes() const noexcept { return bytes_; }

  // The colour at (x, y) as 0x00BBGGRR (low byte Red); kOutsideColor outside the bitmap.
  uint32_t Pixel(int32_t x, int32_t y) const noexcept;
  // Red byte of the pixel read by position: 255 outside the bitmap.
  uint8_t RedAt(int32_t x, int32_t y) const noexcept { return Pixel(x, y) & 0xFFu; }
  Rgb ColorAt(int32_t x, int32_t y) const noexcept;
  // Writes inside the bitmap only; positions outside are ignored.
  void SetPixel(int32_t x, int32_t y, Rgb color) noexcept;
  // Fills the part of the inclusive rectangle that lies inside the bitmap.
  void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb color) noexcept;

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace tallovik
