#include "shell/win32/DibPainting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/TopDownDib.h"
#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

// Draws `picture` at (x, y) into a fresh white 24-bit memory bitmap and reads that back.
Bitmap DrawnAt(const Bitmap& picture, int32_t x, int32_t y, int32_t width, int32_t height) {
  const BITMAPINFO info = TopDownDibInfo(width, height);
  void* bits = nullptr;
  const OwnedDc dc(CreateCompatibleDC(nullptr));
  const OwnedGdiObject target(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  Bitmap result;
  if (!dc || !target)
    return result;
  std::memset(bits, 0xFF, TopDownDibStrideInBytes(width) * static_cast<size_t>(height));
  {
    const SelectedObject selected(dc.Get(), target.Get());
    PackedDib(picture).Draw(dc.Get(), x, y);
    GdiFlush();
  }
  UnpackTopDownDib(static_cast<const uint8_t*>(bits), width, height, result);
  return result;
}

TEST(PackedDib, DrawsRowsOfAnyWidthUnscaledAndClipped) {
  // Widths whose rows need 0, 1, 2 and 3 bytes of padding.
  for (int32_t width : {4, 5, 6, 7}) {
    SCOPED_TRACE(width);
    const Bitmap picture = testing::PatternBitmap(width, 3);
    Bitmap expected(width + 3, 5, kWhite);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < width; ++x)
        expected.SetPixel(x + 2, y + 1, picture.ColorAt(x, y));
    }
    EXPECT_TRUE(testing::SameBitmap(expected, DrawnAt(picture, 2, 1, width + 3, 5)));
  }
  // Drawn one row above the top, as the board panel is: its first row is cut off.
  const Bitmap picture = testing::PatternBitmap(5, 3);
  Bitmap expected(5, 3, kWhite);
  for (int32_t y = 1; y < 3; ++y) {
    for (int32_t x = 0; x < 5; ++x)
      expected.SetPixel(x, y - 1, picture.ColorAt(x, y));
  }
  EXPECT_TRUE(testing::SameBitmap(expected, DrawnAt(picture, 0, -1, 5, 3)));
}

}  // namespace
}  // namespace tallovik
