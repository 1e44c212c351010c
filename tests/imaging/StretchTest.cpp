/*
 * Checks the bilinear stretch on bitmaps small enough to work each expected pixel out by hand,
 * from a plain copy through blended neighbours to input that leaves the target empty.
 */
#include "imaging/Stretch.h"

#include <gtest/gtest.h>

#include "imaging/TextArt.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

Rgb Grey(int32_t v) {
  const auto b = static_cast<uint8_t>(v);
  return Rgb{b, b, b};
}

TEST(StretchBilinear, ScaleOneIsACopyAndOnePixelFillsAnySize) {
  const Bitmap source = BitmapFromTextArt({"#.r", "g.#"});
  Bitmap target;
  StretchBilinear(source, ScaleRatio{}, 3, 2, target);
  EXPECT_TRUE(SameBitmap(source, target));
  // The target size is passed apart from the scale, and the target still holds the 3 x 2 copy
  // here, so the call must resize it.
  StretchBilinear(Bitmap(1, 1, kRed), ScaleRatio{7, 1}, 7, 5, target);
  EXPECT_TRUE(SameBitmap(Bitmap(7, 5, kRed), target));
}

TEST(StretchBilinear, BlendsNeighboursByTheirDistanceToThePixelCentre) {
  // Two pixels, 0 and 200, to four: centres at -1/4, 1/4, 3/4, 5/4 of the source; the ends clamp.
  Bitmap source(2, 1, Grey(0));
  source.SetPixel(1, 0, Grey(200));
  Bitmap target;
  StretchBilinear(source, ScaleRatio{2, 1}, 4, 1, target);
  ASSERT_EQ(target.Width(), 4);
  EXPECT_EQ(target.ColorAt(0, 0), Grey(0));
  // The centre of target pixel 1 falls at 1.5 / 2 - 0.5 = 0.25, so it takes a quarter of 200.
  EXPECT_EQ(target.ColorAt(1, 0), Grey(50));
  EXPECT_EQ(target.ColorAt(2, 0), Grey(150));
  EXPECT_EQ(target.ColorAt(3, 0), Grey(200));
  // Three to five (a 5 / 3 stretch): the middle target pixel samples the middle source pixel.
  Bitmap three(3, 1, Grey(0));
  three.SetPixel(1, 0, Grey(255));
  StretchBilinear(three, ScaleRatio{5, 3}, 5, 1, target);
  // 2.5 * 3 / 5 - 0.5 is exactly 1, so no neighbour mixes in.
  EXPECT_EQ(target.ColorAt(2, 0), Grey(255));
  EXPECT_EQ(target.ColorAt(0, 0), Grey(0));
}

TEST(StretchBilinear, RefusesNoSize) {
  // Starts with pixels in it, so the first refusal has to empty the target, not just leave it
  // alone.
  Bitmap target(2, 2);
  StretchBilinear(Bitmap{}, ScaleRatio{2, 1}, 4, 4, target);
  EXPECT_TRUE(target.IsEmpty());
  StretchBilinear(Bitmap(2, 2), ScaleRatio{2, 1}, 0, 4, target);
  EXPECT_TRUE(target.IsEmpty());
  StretchBilinear(Bitmap(2, 2), ScaleRatio{0, 1}, 4, 4, target);
  EXPECT_TRUE(target.IsEmpty());
}

}  // namespace
}  // namespace tallovik
