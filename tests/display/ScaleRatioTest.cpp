/*
 * Pins down the integer arithmetic behind display scaling. Rounded quotients come first, then the
 * conversions between own and physical lengths that need such rounding, then which ratios are
 * accepted and how they reduce. The cases favour halves, negative values and the ends of the
 * 32-bit range.
 */
#include "display/ScaleRatio.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tallovik {
namespace {

TEST(ScaleRatio, QuotientsRoundTheirOwnWayForEverySign) {
  struct Case {
    int64_t Numerator, Denominator, Floor, Ceil, Round;
  };
  // Plain integer division truncates towards zero, giving -2 for -5 / 2 where the floor is -3.
  // Halves round to even: 2.5 to 2, but 3.5 to 4.
  for (const Case& c :
       {Case{7, 2, 3, 4, 4}, Case{5, 2, 2, 3, 2}, Case{-5, 2, -3, -2, -2}, Case{-7, 2, -4, -3, -4},
        Case{-1, 3, -1, 0, 0}, Case{-2, 3, -1, 0, -1}, Case{6, 3, 2, 2, 2}, Case{0, 5, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.Numerator) + " / " + std::to_string(c.Denominator));
    EXPECT_EQ(FloorDiv(c.Numerator, c.Denominator), c.Floor);
    EXPECT_EQ(CeilDiv(c.Numerator, c.Denominator), c.Ceil);
    EXPECT_EQ(RoundDiv(c.Numerator, c.Denominator), c.Round);
  }
}

TEST(ScaleRatio, LengthsConvertToNearestWithHalvesToEven) {
  const ScaleRatio x150 = ScaleFromPercent(150);
  EXPECT_EQ(x150, (ScaleRatio{3, 2}));
  EXPECT_EQ(OwnLength(1200, x150), 800);
  EXPECT_EQ(PhysicalLength(701, x150), 1052);                   // 1051.5 -> even
  EXPECT_EQ(PhysicalLength(701, ScaleFromPercent(250)), 1752);  // 1752.5 -> even
  EXPECT_EQ(OwnLength(1033, ScaleFromPercent(115)), 898);
  EXPECT_EQ(PhysicalLength(800, ScaleRatio{144, 96}), 1200);
}

TEST(ScaleRatio, OnlyADisplaysRatiosAreUsable) {
  for (ScaleRatio usable : {ScaleRatio{1, 1}, ScaleRatio{144, 96}, ScaleRatio{8, 1},
                            ScaleRatio{1, 8}, ScaleRatio{kMaxScaleTerm, kMaxScaleTerm}}) {
    EXPECT_TRUE(IsUsableScale(usable)) << usable.Numerator << "/" << usable.Denominator;
  }
  // The quotient alone does not decide: -144/-96 is 1.5 and the last case is exactly 1, yet both
  // are refused for their terms.
  for (ScaleRatio broken :
       {ScaleRatio{0, 96}, ScaleRatio{96, 0}, ScaleRatio{0, 0}, ScaleRatio{-144, -96},
        ScaleRatio{9, 1}, ScaleRatio{1, 9}, ScaleRatio{kMaxScaleTerm + 1, kMaxScaleTerm + 1}}) {
    EXPECT_FALSE(IsUsableScale(broken)) << broken.Numerator << "/" << broken.Denominator;
  }
}

TEST(ScaleRatio, AnyRatioReducesToLowestTermsEvenAtTheEndsOfTheRange) {
  struct Case {
    ScaleRatio Scale, Reduced;
  };
  // Signs stay where they were, so INT32_MIN over itself gives -1/-1; its divisor, 2^31, does not
  // fit in int32_t.
  for (const Case& c :
       {Case{{144, 96}, {3, 2}}, Case{{0, 0}, {0, 0}}, Case{{0, 7}, {0, 1}}, Case{{-6, 4}, {-3, 2}},
        Case{{INT32_MIN, 2}, {INT32_MIN / 2, 1}}, Case{{INT32_MIN, INT32_MIN}, {-1, -1}},
        Case{{INT32_MIN, 0}, {-1, 0}}, Case{{INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}}}) {
    EXPECT_EQ(ReducedScale(c.Scale), c.Reduced) << c.Scale.Numerator << "/" << c.Scale.Denominator;
  }
}

}  // namespace
}  // namespace tallovik
