/*
 * Compares a captured rectangle with the same area of a whole screenshot, to show that Right and
 * Bottom are not part of it.
 */
#include <gtest/gtest.h>

#include "imaging/RectCopy.h"
#include "platform/sim/SimDesktop.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

TEST(CaptureScreenRect, RightAndBottomLieOutsideTheCapture) {
  SimDesktop desktop(1024, 768);
  Bitmap content(400, 300);
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 400; ++x) {
      content.SetPixel(x, y, Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 77});
    }
  }
  desktop.AddWindow({50, 150, 450, 450}, content);
  Bitmap shot;
  desktop.CaptureScreenRect({100, 200, 150, 260}, shot);
  ASSERT_EQ(shot.Width(), 50);
  ASSERT_EQ(shot.Height(), 60);
  const Bitmap screen = desktop.Screenshot();
  EXPECT_EQ(shot.Pixel(0, 0), screen.Pixel(100, 200));
  EXPECT_EQ(shot.Pixel(49, 59), screen.Pixel(149, 259));
  Bitmap expected;
  // CopyRectToBitmap counts its last column and row in, so 149, 259 names the same 50 x 60 pixels
  // as 150, 260 did above.
  CopyRectToBitmap(screen, {100, 200, 149, 259}, expected);
  EXPECT_TRUE(SameBitmap(expected, shot));
}

}  // namespace
}  // namespace tallovik
