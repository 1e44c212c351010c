#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// A Bitmap laid out as a device-independent bitmap (top-down rows of Blue, Green, Red, each row
// padded to 4 bytes), ready to be drawn into a device context.
class PackedDib {
 public:
  explicit PackedDib(const Bitmap& bitmap);

  // Unscaled, with the top-left pixel at (x, y); the device context clips.
  void Draw(HDC dc, int32_t x, int32_t y) const;
  // Scaled to fill `target`, with the smoothing of HALFTONE.
  void Stretch(HDC dc, const RECT& target) const;

 private:
  BITMAPINFO info_{};
  std::vector<uint8_t> rows_;
};

// An icon from a picture whose `transparent` pixels become transparent; nullptr on failure. The
// caller owns the icon (DestroyIcon).
HICON MakeIcon(const Bitmap& picture, Rgb transparent);

}  // namespace tallovik
