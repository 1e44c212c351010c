#include "platform/sim/Stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "support/BitmapAsserts.h"
#include "support/Patterned.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::Grey;
using testing::SameBitmap;

TEST(StretchBilinear, ScaleOneIsACopyAndOnePixelFillsAnySize) {
  const Bitmap source = BitmapFromTextArt({"#.r", "g.#"});
  Bitmap target;
  StretchBilinear(source, ScaleRatio{}, 3, 2, target);
  EXPECT_TRUE(SameBitmap(source, target));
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
  EXPECT_EQ(target.ColorAt(1, 0), Grey(50));
  EXPECT_EQ(target.ColorAt(2, 0), Grey(150));
  EXPECT_EQ(target.ColorAt(3, 0), Grey(200));
  // Three to five (a 5 / 3 stretch): the middle target pixel samples the middle source pixel.
  Bitmap three(3, 1, Grey(0));
  three.SetPixel(1, 0, Grey(255));
  StretchBilinear(three, ScaleRatio{5, 3}, 5, 1, target);
  EXPECT_EQ(target.ColorAt(2, 0), Grey(255));
  EXPECT_EQ(target.ColorAt(0, 0), Grey(0));
}

// Target pixel x samples the source at (x + 1/2) d / n - 1/2, clamped to the ends: in units of
// 1 / (2 n), at (2 x + 1) d - n. The sum of a pixel's four products in those units, divided once.
uint8_t ExactBilinear(const Bitmap& source, ScaleRatio scale, int32_t x, int32_t y, int32_t c) {
  const int64_t n = scale.Numerator;
  const int64_t d = scale.Denominator;
  const auto taps = [&](int64_t i, int32_t length, int64_t& a, int64_t& b, int64_t& f) {
    const int64_t t = std::clamp<int64_t>((2 * i + 1) * d - n, 0, 2 * n * (length - 1));
    a = t / (2 * n);
    f = t % (2 * n);
    b = std::min<int64_t>(a + 1, length - 1);
  };
  int64_t x0 = 0, x1 = 0, fx = 0, y0 = 0, y1 = 0, fy = 0;
  taps(x, source.Width(), x0, x1, fx);
  taps(y, source.Height(), y0, y1, fy);
  const auto at = [&](int64_t px, int64_t py) -> int64_t {
    return source.Row(static_cast<int32_t>(py))[px * Bitmap::kBytesPerPixel + c];
  };
  const int64_t span = 2 * n;
  const int64_t sum = (at(x0, y0) * (span - fx) + at(x1, y0) * fx) * (span - fy) +
                      (at(x0, y1) * (span - fx) + at(x1, y1) * fx) * fy;
  return static_cast<uint8_t>(RoundDiv(sum, span * span));
}

TEST(StretchBilinear, EveryByteIsTheExactBlendRoundedOnce) {
  // Random levels, so that every remainder and every tie shows up somewhere; the last scale has
  // terms too large for the 32-bit lanes.
  Bitmap source(37, 23);
  uint32_t state = 12345;
  for (uint8_t& byte : source.Bytes()) {
    state = state * 1664525U + 1013904223U;
    byte = static_cast<uint8_t>(state >> 24);
  }
  for (const ScaleRatio scale :
       {ScaleRatio{11, 10}, ScaleRatio{5, 4}, ScaleRatio{3, 2}, ScaleRatio{7, 4}, ScaleRatio{2, 1},
        ScaleRatio{9, 4}, ScaleRatio{5, 2}, ScaleRatio{2903, 2000}}) {
    const auto shown = [&](int32_t own) {
      return static_cast<int32_t>(PhysicalLength(own, scale));
    };
    Bitmap target;
    StretchBilinear(source, scale, shown(source.Width()), shown(source.Height()), target);
    int32_t wrong = 0;
    for (int32_t y = 0; y < target.Height(); ++y) {
      for (int32_t x = 0; x < target.Width(); ++x) {
        for (int32_t c = 0; c < Bitmap::kBytesPerPixel; ++c)
          wrong += target.Row(y)[x * Bitmap::kBytesPerPixel + c] !=
                   ExactBilinear(source, scale, x, y, c);
      }
    }
    EXPECT_EQ(wrong, 0) << scale.Numerator << " / " << scale.Denominator;
  }
}

TEST(StretchBilinear, RefusesNoSize) {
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
