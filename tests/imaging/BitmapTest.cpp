/*
 * Checks how a bitmap behaves at its limits: reads outside give a fixed value, writes outside are
 * dropped, and copies keep their own pixels.
 */
#include "imaging/Bitmap.h"

#include <gtest/gtest.h>

#include "support/TextArt.h"

namespace tallovik {
namespace {

TEST(Bitmap, PixelReadsBgrAsColorValueAndOutsideAsAllOnes) {
  Bitmap bmp(3, 2);
  bmp.SetPixel(1, 1, Rgb{0x11, 0x22, 0x33});
  const uint8_t* row = bmp.Row(1);
  EXPECT_EQ(row[3], 0x33);  // Blue first
  EXPECT_EQ(row[4], 0x22);
  EXPECT_EQ(row[5], 0x11);
  // Red is the low byte: 0x33 << 16 | 0x22 << 8 | 0x11.
  EXPECT_EQ(bmp.Pixel(1, 1), 0x00332211u);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
    // No stored colour can equal this, since even white is 0x00FFFFFF.
    EXPECT_EQ(bmp.Pixel(x, y), 0xFFFFFFFFu) << x << ", " << y;
    EXPECT_EQ(bmp.RedAt(x, y), 255);
  }
}

TEST(Bitmap, CopiesAreIndependent) {
  Bitmap source(2, 2, kWhite);
  Bitmap copy = source;
  copy.SetPixel(0, 0, kBlack);
  EXPECT_EQ(source.Pixel(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(copy.Pixel(0, 0), 0u);
}

TEST(Bitmap, NegativeOrZeroSizesAreEmpty) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {4, -3}}) {
    Bitmap bmp(w, h);
    EXPECT_TRUE(bmp.IsEmpty());
    // One bad side zeroes both, so (4, -3) gives 0 x 0.
    EXPECT_EQ(bmp.Width(), 0);
    EXPECT_EQ(bmp.Height(), 0);
  }
}

TEST(Bitmap, WritesOutsideAreIgnored) {
  Bitmap bmp(2, 2, kWhite);
  bmp.SetPixel(-1, 0, kBlack);
  bmp.SetPixel(2, 1, kBlack);
  // Right and bottom are inclusive, so clipping still leaves pixel (0, 0) to paint.
  bmp.FillRect(-100, -100, 0, 0, kBlack);
  bmp.FillRect(1, 1, 100000, 100000, kRed);
  EXPECT_EQ(TextArtFromBitmap(bmp), "#.\n.r\n");
}

}  // namespace
}  // namespace tallovik
