#include "readback/AreaAverage.h"

#include <gtest/gtest.h>

#include "support/BitmapAsserts.h"
#include "support/Patterned.h"

namespace tallovik {
namespace {

using testing::Grey;
using testing::Patterned;
using testing::SameBitmap;

// Every source pixel repeated `factor` times each way.
Bitmap Replicated(const Bitmap& source, int32_t factor) {
  Bitmap big(source.Width() * factor, source.Height() * factor);
  for (int32_t y = 0; y < big.Height(); ++y) {
    for (int32_t x = 0; x < big.Width(); ++x)
      big.SetPixel(x, y, source.ColorAt(x / factor, y / factor));
  }
  return big;
}

TEST(AreaAverage, PixelBlocksComeBackExactly) {
  const Bitmap own = Patterned(9, 7);
  Bitmap target;
  // Whole pixels, from the corner and from one pixel in (offset in units of 1 / Denominator).
  AreaAverage(Replicated(own, 2), ScaleRatio{2, 1}, 0, 0, 9, 7, target);
  EXPECT_TRUE(SameBitmap(own, target));
  AreaAverage(Replicated(own, 3), ScaleRatio{3, 1}, 3, 0, 8, 7, target);
  ASSERT_EQ(target.Width(), 8);
  EXPECT_EQ(target.ColorAt(0, 0), own.ColorAt(1, 0));
  EXPECT_EQ(target.ColorAt(7, 6), own.ColorAt(8, 6));
  // At 3 / 2, a picture in 2 x 2 blocks shown in 3 x 3 blocks: each own pixel lies inside one.
  const Bitmap blocks = Replicated(Patterned(5, 4), 2);
  Bitmap shown(15, 12);
  for (int32_t y = 0; y < 12; ++y) {
    for (int32_t x = 0; x < 15; ++x)
      shown.SetPixel(x, y, blocks.ColorAt(x / 3 * 2, y / 3 * 2));
  }
  AreaAverage(shown, ScaleRatio{3, 2}, 0, 0, 10, 8, target);
  EXPECT_TRUE(SameBitmap(blocks, target));
  // The same size is the identity.
  AreaAverage(own, ScaleRatio{1, 1}, 0, 0, 9, 7, target);
  EXPECT_TRUE(SameBitmap(own, target));
}

TEST(AreaAverage, WeighsEachSourcePixelByItsShare) {
  // Source pixels 0, 90, 180 at 3 / 2: a target pixel is 3 units, a source pixel 2 (two equal
  // rows, as a target row needs a source row and a half).
  Bitmap source(3, 2);
  for (int32_t y = 0; y < 2; ++y) {
    source.SetPixel(0, y, Grey(0));
    source.SetPixel(1, y, Grey(90));
    source.SetPixel(2, y, Grey(180));
  }
  Bitmap target;
  AreaAverage(source, ScaleRatio{3, 2}, 0, 0, 2, 1, target);
  ASSERT_EQ(target.Width(), 2);
  EXPECT_EQ(target.ColorAt(0, 0), Grey(30));   // (0 x 2 + 90 x 1) / 3
  EXPECT_EQ(target.ColorAt(1, 0), Grey(150));  // (90 x 1 + 180 x 2) / 3
  AreaAverage(source, ScaleRatio{3, 2}, 1, 0, 1, 1, target);
  EXPECT_EQ(target.ColorAt(0, 0), Grey(60));  // (0 x 1 + 90 x 2) / 3
  // Halves go to the even neighbour: 0.5 -> 0, 2.5 -> 2.
  Bitmap pair(2, 2, Grey(0));
  pair.SetPixel(1, 1, Grey(2));
  AreaAverage(pair, ScaleRatio{2, 1}, 0, 0, 1, 1, target);
  EXPECT_EQ(target.ColorAt(0, 0), Grey(0));
  pair.Reset(2, 2, Grey(2));
  pair.SetPixel(1, 1, Grey(4));
  AreaAverage(pair, ScaleRatio{2, 1}, 0, 0, 1, 1, target);
  EXPECT_EQ(target.ColorAt(0, 0), Grey(2));
}

TEST(AreaAverage, RefusesWhatItCannotCoverWithoutReadingPastTheSource) {
  const Bitmap source = Patterned(6, 6);
  struct Case {
    const char* What;
    ScaleRatio Scale;
    int32_t OffsetX, OffsetY, Width, Height;
  };
  for (const Case& c :
       {Case{"one column too many", {3, 2}, 0, 0, 5, 4},
        Case{"the offset pushes it past the last row", {3, 2}, 0, 1, 4, 4},
        Case{"negative offset", {2, 1}, -1, 0, 2, 2}, Case{"no width", {2, 1}, 0, 0, 0, 2},
        Case{"unusable scale", {0, 1}, 0, 0, 1, 1},
        Case{"huge target", {2, 1}, 0, 0, INT32_MAX, INT32_MAX}}) {
    Bitmap target = source;
    AreaAverage(source, c.Scale, c.OffsetX, c.OffsetY, c.Width, c.Height, target);
    EXPECT_TRUE(target.IsEmpty()) << c.What;
  }
  Bitmap target;
  AreaAverage(Bitmap{}, ScaleRatio{3, 2}, 0, 0, 1, 1, target);
  EXPECT_TRUE(target.IsEmpty());
  // The largest target that fits is taken.
  AreaAverage(source, ScaleRatio{3, 2}, 0, 0, 4, 4, target);
  EXPECT_EQ(target.Width(), 4);
}

}  // namespace
}  // namespace tallovik
