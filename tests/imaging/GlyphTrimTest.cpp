#include "imaging/GlyphTrim.h"

#include <gtest/gtest.h>

#include "imaging/RectCopy.h"
#include "support/BitmapAsserts.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

TEST(TrimToInk, CutsToTheSmallestRectangleHoldingAllInk) {
  Bitmap glyph(10, 8, kWhite);
  glyph.SetPixel(3, 2, kBlack);
  glyph.SetPixel(6, 5, kRed);
  glyph.SetPixel(4, 3, Rgb{200, 210, 220});
  // Copied before the trim, which overwrites the glyph. The outermost ink at (3, 2) and (6, 5)
  // gives columns 3..6 and rows 2..5, so 4 by 4.
  Bitmap expected;
  CopyRectToBitmap(glyph, {3, 2, 6, 5}, expected);
  TrimToInk(glyph);
  ASSERT_EQ(glyph.Width(), 4);
  ASSERT_EQ(glyph.Height(), 4);
  EXPECT_TRUE(SameBitmap(expected, glyph));
}

TEST(TrimToInk, InkIsAnyBlueByteBelow255) {
  Bitmap glyph(5, 5, kWhite);
  // If these two corners counted as ink, the box would stay 5 by 5.
  glyph.SetPixel(0, 0, Rgb{0, 0, 255});  // pure blue: Blue 255, not ink
  glyph.SetPixel(4, 4, Rgb{0, 0, 255});
  glyph.SetPixel(2, 3, Rgb{255, 255, 254});  // near white, but Blue 254 is ink
  TrimToInk(glyph);
  ASSERT_EQ(glyph.Width(), 1);
  ASSERT_EQ(glyph.Height(), 1);
  EXPECT_EQ(glyph.ColorAt(0, 0), (Rgb{255, 255, 254}));
}

TEST(TrimToInk, GlyphsWithoutInkOrWithNothingToCutStayAsTheyAre) {
  for (const Bitmap& original :
       {Bitmap(), Bitmap(1, 1, kWhite), Bitmap(1, 1, kBlack), Bitmap(7, 3, kWhite),
        Bitmap(4, 4, Rgb{0, 0, 255}), BitmapFromTextArt({"##", "#r"})}) {
    Bitmap glyph = original;
    TrimToInk(glyph);
    EXPECT_TRUE(SameBitmap(original, glyph)) << original.Width() << " x " << original.Height();
  }
}

}  // namespace
}  // namespace tallovik
