#include "imaging/Resample.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/BitmapAsserts.h"
#include "support/Patterned.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::Grey;
using testing::Patterned;
using testing::SameBitmap;

const Bitmap kReference(20, 20, kWhite);

TEST(ResampleToSize, TheReferenceSizeIsKeptByteForByte) {
  // With equal sizes the step is 19 / 19 = 1, so each target pixel falls exactly on a source pixel
  // and nothing is blended.
  const Bitmap original = Patterned(20, 20);
  Bitmap glyph = original;
  ResampleToSize(kReference, glyph);
  EXPECT_TRUE(SameBitmap(original, glyph));
}

TEST(ResampleToSize, TwoByTwoCheckerSpreadsExactly) {
  Bitmap glyph = BitmapFromTextArt({"#.", ".#"});
  ResampleToSize(kReference, glyph);
  ASSERT_EQ(glyph.Width(), 20);
  ASSERT_EQ(glyph.Height(), 20);
  // Level 255 * x / 19, rounded: x = 1 gives 13.4, so 13, and x = 2 gives 26.8, so 27.
  const std::vector<int32_t> row0 = {0,   13,  27,  40,  54,  67,  81,  94,  107, 121,
                                     134, 148, 161, 174, 188, 201, 215, 228, 242, 255};
  for (int32_t x = 0; x < 20; ++x)
    EXPECT_EQ(glyph.ColorAt(x, 0), Grey(row0[static_cast<size_t>(x)])) << "x " << x;
  // Both fractions are 9/19, so the white pixels weigh 2 * 9 * 10 / 361 together and the level is
  // 127.1.
  EXPECT_EQ(glyph.ColorAt(9, 9), Grey(127));
  EXPECT_EQ(glyph.ColorAt(10, 10), Grey(127));
  EXPECT_EQ(glyph.ColorAt(0, 0), kBlack);
  EXPECT_EQ(glyph.ColorAt(19, 19), kBlack);
  EXPECT_EQ(glyph.ColorAt(19, 0), kWhite);
  EXPECT_EQ(glyph.ColorAt(0, 19), kWhite);
}

TEST(ResampleToSize, OneColumnIsSpreadOverTheWholeWidth) {
  Bitmap glyph(1, 3);
  glyph.SetPixel(0, 0, kBlack);
  glyph.SetPixel(0, 1, Grey(100));
  glyph.SetPixel(0, 2, kWhite);
  ResampleToSize(kReference, glyph);
  ASSERT_EQ(glyph.Width(), 20);
  ASSERT_EQ(glyph.Height(), 20);
  // Three rows make two intervals over 19 steps. y = 9 falls at 18/19 of the first, 94.7, and y =
  // 10 at 1/19 of the second, 100 + 155 / 19 = 108.2.
  const std::vector<int32_t> column = {0,   11,  21,  32,  42,  53,  63,  74,  84,  95,
                                       108, 124, 141, 157, 173, 190, 206, 222, 239, 255};
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      ASSERT_EQ(glyph.ColorAt(x, y), Grey(column[static_cast<size_t>(y)]))
          << "(" << x << ", " << y << ")";
    }
  }
}

TEST(ResampleToSize, CornersLandOnCornersAtAnySize) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 7}, {7, 2}, {13, 31}, {45, 45}, {1, 60}}) {
    const Bitmap original = Patterned(w, h);
    for (const Bitmap& reference : {kReference, Bitmap(2, 2), Bitmap(37, 3)}) {
      Bitmap glyph = original;
      ResampleToSize(reference, glyph);
      ASSERT_EQ(glyph.Width(), reference.Width());
      ASSERT_EQ(glyph.Height(), reference.Height());
      const int32_t tw = reference.Width() - 1;
      const int32_t th = reference.Height() - 1;
      EXPECT_EQ(glyph.Pixel(0, 0), original.Pixel(0, 0)) << w << " x " << h;
      // For a glyph one column wide, w - 1 is 0, so the left and right corners come from the same
      // pixel.
      EXPECT_EQ(glyph.Pixel(tw, 0), original.Pixel(w - 1, 0)) << w << " x " << h;
      EXPECT_EQ(glyph.Pixel(0, th), original.Pixel(0, h - 1)) << w << " x " << h;
      EXPECT_EQ(glyph.Pixel(tw, th), original.Pixel(w - 1, h - 1)) << w << " x " << h;
    }
  }
}

TEST(ResampleToSize, RefusesReferencesTooSmallToDivideBy) {
  const Bitmap original = Patterned(5, 4);
  // The step divides by width - 1 and height - 1, so a single side of 1 is enough to leave the
  // glyph untouched.
  for (const Bitmap& reference : {Bitmap(), Bitmap(1, 20), Bitmap(20, 1), Bitmap(1, 1)}) {
    Bitmap glyph = original;
    ResampleToSize(reference, glyph);
    EXPECT_TRUE(SameBitmap(original, glyph)) << reference.Width() << " x " << reference.Height();
  }
}

// With no source pixel to read, the result is white at full size, so later steps still get a glyph
// of the expected dimensions.
TEST(ResampleToSize, AnEmptyGlyphBecomesABlankPictureOfTheReferenceSize) {
  Bitmap glyph;
  ResampleToSize(kReference, glyph);
  EXPECT_TRUE(SameBitmap(Bitmap(20, 20, kWhite), glyph));
}

}  // namespace
}  // namespace tallovik
