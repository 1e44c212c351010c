/*
 * Checks copying a box out of a bitmap and cropping a bitmap in place, both with inclusive bounds
 * that are clipped to the source. The source pictures give each pixel its own colour, and the
 * expected result is built by a plain pixel loop that shares no code with the copy under test. A
 * box with nothing inside the source must leave the destination empty, not with its former
 * content.
 */
#include "imaging/RectCopy.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// Every pixel different, so a shifted or transposed copy cannot pass.
Bitmap Numbered(int32_t width, int32_t height) {
  // Red encodes the column and green the row, which stays unique while 10 * x and 10 * y fit in a
  // byte, so up to 26 columns or rows.
  Bitmap bmp(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      bmp.SetPixel(x, y,
                   Rgb{static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y),
                       static_cast<uint8_t>(x + y)});
    }
  }
  return bmp;
}

// The pixels of columns left..right and rows top..bottom, read one by one by position.
Bitmap PixelsOf(const Bitmap& source, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Both ends are included, hence the + 1: columns 2..4 make a width of 3.
  Bitmap out(right - left + 1, bottom - top + 1);
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x)
      out.SetPixel(x - left, y - top, source.ColorAt(x, y));
  }
  return out;
}

TEST(CopyRectToBitmap, CopiesTheInclusiveBoxToTheOrigin) {
  const Bitmap source = Numbered(10, 10);
  const Bitmap before = source;
  // Starts larger than the box and white, so the size checks prove that the copy resizes its
  // destination.
  Bitmap dest(4, 4, kWhite);
  CopyRectToBitmap(source, {2, 3, 4, 5}, dest);
  ASSERT_EQ(dest.Width(), 3);
  ASSERT_EQ(dest.Height(), 3);
  EXPECT_EQ(dest.Pixel(0, 0), source.Pixel(2, 3));
  EXPECT_EQ(dest.Pixel(2, 2), source.Pixel(4, 5));
  EXPECT_TRUE(SameBitmap(PixelsOf(source, 2, 3, 4, 5), dest));
  EXPECT_TRUE(SameBitmap(before, source));

  CopyRectToBitmap(source, {7, 1, 7, 1}, dest);
  EXPECT_TRUE(SameBitmap(PixelsOf(source, 7, 1, 7, 1), dest));
}

TEST(CopyRectToBitmap, ClipsToTheSourceOrLeavesDestEmpty) {
  const Bitmap source = Numbered(10, 8);
  struct Case {
    std::string name;
    TRect box;
    TRect kept;  // the source pixels expected in Dest; Right < Left for none
  };
  const std::vector<Case> cases = {
      {"past the top-left corner", {-3, -2, 1, 1}, {0, 0, 1, 1}},
      {"past the bottom-right corner", {8, 6, 100, 100}, {8, 6, 9, 7}},
      {"every coordinate", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 9, 7}},
      {"wholly right of the source", {10, 0, 20, 5}, {0, 0, -1, -1}},
      {"wholly above the source", {0, INT32_MIN, 9, -1}, {0, 0, -1, -1}},
      {"right before left", {5, 5, 4, 5}, {0, 0, -1, -1}},
      {"bottom above top", {5, 5, 5, 4}, {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    // A fresh non-empty destination for each case, so an empty result can only come from the call.
    Bitmap dest(3, 3, kWhite);
    CopyRectToBitmap(source, c.box, dest);
    if (c.kept.Right < c.kept.Left) {
      EXPECT_TRUE(dest.IsEmpty()) << c.name;
    } else {
      EXPECT_TRUE(
          SameBitmap(PixelsOf(source, c.kept.Left, c.kept.Top, c.kept.Right, c.kept.Bottom), dest))
          << c.name;
    }
  }
  Bitmap dest(3, 3, kWhite);
  CopyRectToBitmap(Bitmap(), {0, 0, 0, 0}, dest);
  EXPECT_TRUE(dest.IsEmpty()) << "empty source";
}

TEST(CopyRectToBitmap, SourceAndDestMayBeTheSameBitmap) {
  Bitmap bmp = Numbered(6, 6);
  // Taken first, because the call below replaces the pixels it reads from. Resizing the
  // destination before the source is read would lose them.
  const Bitmap expected = PixelsOf(bmp, 1, 2, 4, 3);
  CopyRectToBitmap(bmp, {1, 2, 4, 3}, bmp);
  EXPECT_TRUE(SameBitmap(expected, bmp));
}

TEST(CropBitmapTo, KeepsColumnsThenRowsOfItself) {
  const Bitmap original = Numbered(9, 4);
  Bitmap bmp = original;
  CropBitmapTo(0, 8, 0, 3, bmp);
  EXPECT_TRUE(SameBitmap(original, bmp));

  CropBitmapTo(3, 5, 1, 1, bmp);  // columns 3..5 first, then row 1
  ASSERT_EQ(bmp.Width(), 3);
  ASSERT_EQ(bmp.Height(), 1);
  for (int32_t x = 0; x < 3; ++x)
    EXPECT_EQ(bmp.Pixel(x, 0), original.Pixel(3 + x, 1));

  bmp = original;
  // Clips to columns 0..2 and row 3 of the 9 by 4 picture, leaving 3 by 1.
  CropBitmapTo(-5, 2, 3, 50, bmp);
  EXPECT_TRUE(SameBitmap(PixelsOf(original, 0, 3, 2, 3), bmp));
  // Left 4 lies beyond right 1, so no column is left and the bitmap ends up empty.
  CropBitmapTo(4, 1, 0, 0, bmp);
  EXPECT_TRUE(bmp.IsEmpty());
}

}  // namespace
}  // namespace tallovik
