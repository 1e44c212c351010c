/*
 * Compares two pictures row by row from the top and stops at the first difference, so a failed
 * test gets one short message.
 */
#include "support/BitmapAsserts.h"

namespace tallovik::testing {

::testing::AssertionResult SameBitmap(const Bitmap& expected, const Bitmap& actual) {
  // The loops below run to the size of `expected`, so a smaller `actual` would be read outside its
  // picture.
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
    return ::testing::AssertionFailure()
           << "size " << actual.Width() << " x " << actual.Height() << ", expected "
           << expected.Width() << " x " << expected.Height();
  }
  for (int32_t y = 0; y < expected.Height(); ++y) {
    for (int32_t x = 0; x < expected.Width(); ++x) {
      if (expected.Pixel(x, y) != actual.Pixel(x, y)) {
        // std::hex stays on for the second value; the coordinates come before it and stay decimal.
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is 0x" << std::hex << actual.Pixel(x, y)
               << ", expected 0x" << expected.Pixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tallovik::testing
