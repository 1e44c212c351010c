/*
 * Turns Bitmap pictures into forms that GDI can draw. A PackedDib takes its header and rows from
 * the bitmap once, at construction, and both drawing methods read only those, so later changes to
 * the bitmap do not show. MakeIcon works apart from it, filling a colour bitmap and a mask in one
 * pass over the picture and joining them into an icon.
 */
#include "shell/win32/DibPainting.h"

#include "platform/win32/GdiObjects.h"
#include "platform/win32/TopDownDib.h"

namespace tallovik {

PackedDib::PackedDib(const Bitmap& bitmap)
    : info_(TopDownDibInfo(bitmap.Width(), bitmap.Height())), rows_(PackTopDownDib(bitmap)) {}

void PackedDib::Draw(HDC dc, int32_t x, int32_t y) const {
  const LONG width = info_.bmiHeader.biWidth;
  // A top-down DIB has a negative biHeight: 40 rows are stored as -40, and the sign is turned to
  // get the count.
  const LONG height = -info_.bmiHeader.biHeight;
  if (width <= 0 || height <= 0)
    return;
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), rows_.data(), &info_, DIB_RGB_COLORS);
}

void PackedDib::Stretch(HDC dc, const RECT& target) const {
  const LONG width = info_.bmiHeader.biWidth;
  const LONG height = -info_.bmiHeader.biHeight;
  if (width <= 0 || height <= 0)
    return;
  // The mode belongs to the caller's device context, so it is put back below; 0 means the call
  // failed and leaves nothing to restore.
  const int previousMode = SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE wants the brush origin reset after the mode
  StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
                0, 0, width, height, rows_.data(), &info_, DIB_RGB_COLORS, SRCCOPY);
  if (previousMode != 0)
    SetStretchBltMode(dc, previousMode);
}

HICON MakeIcon(const Bitmap& picture, Rgb transparent) {
  const int32_t width = picture.Width();
  const int32_t height = picture.Height();
  if (width <= 0 || height <= 0)
    return nullptr;

  // Colour: 32-bit top-down with alpha, 0 where transparent.
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = width;
  // Negative, so that row 0 in memory is the top row and y indexes it directly.
  header.bV5Height = -height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* colorBits = nullptr;
  const OwnedGdiObject color(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&header),
                                              DIB_RGB_COLORS, &colorBits, nullptr, 0));
  if (!color || colorBits == nullptr)
    return nullptr;

  // Mask: 1 bit per pixel, rows padded to 2 bytes (CreateBitmap's rule), 1 where transparent
  // for systems that ignore the alpha channel.
  const size_t maskStrideInBytes = ((static_cast<size_t>(width) + 15) / 16) * 2;
  // Starts all opaque; the loop sets bits only for transparent pixels. A width of 17 gives (32 /
  // 16) * 2 = 4 bytes a row.
  std::vector<uint8_t> maskBits(maskStrideInBytes * static_cast<size_t>(height), 0);
  auto* pixels = static_cast<uint32_t*>(colorBits);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Rgb c = picture.ColorAt(x, y);
      const bool clear = c == transparent;
      // Rows of 32-bit pixels need no padding, so the stride is the width.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          clear ? 0u
                : (0xFF000000u | (static_cast<uint32_t>(c.Red) << 16) |
                   (static_cast<uint32_t>(c.Green) << 8) | c.Blue);
      if (clear) {
        // The leftmost pixel is the high bit: x = 10 falls in byte 1 as 0x80 >> 2 = 0x20.
        maskBits[static_cast<size_t>(y) * maskStrideInBytes + static_cast<size_t>(x / 8)] |=
            static_cast<uint8_t>(0x80u >> (x % 8));
      }
    }
  }
  GdiFlush();  // the DIB section's bits were written directly
  const OwnedGdiObject mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
  if (!mask)
    return nullptr;

  ICONINFO iconInfo{};
  iconInfo.fIcon = TRUE;
  iconInfo.hbmMask = static_cast<HBITMAP>(mask.Get());
  iconInfo.hbmColor = static_cast<HBITMAP>(color.Get());
  return CreateIconIndirect(&iconInfo);  // copies both bitmaps, which are released here
}

}  // namespace tallovik
