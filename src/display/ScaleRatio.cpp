/*
 * Keeps scales as exact fractions and rounds in integers: both length conversions go through
 * RoundDiv, which builds on FloorDiv.
 */
#include "display/ScaleRatio.h"

#include <numeric>

namespace tallovik {

bool IsUsableScale(ScaleRatio scale) {
  const int64_t n = scale.Numerator;
  const int64_t d = scale.Denominator;
  // The ratio's bounds are tested by multiplying across, so nothing is rounded: 8 / 1 passes, 17 /
  // 2 does not.
  return n >= 1 && d >= 1 && n <= kMaxScaleTerm && d <= kMaxScaleTerm && n <= d * kMaxScaleFactor &&
         d <= n * kMaxScaleFactor;
}

ScaleRatio ReducedScale(ScaleRatio scale) {
  // In 64 bits: std::gcd takes each term's magnitude, which for -2^31 does not fit 32 bits. Each
  // term divided by the divisor (at least 1) stays within its own magnitude.
  const int64_t divisor = std::gcd(int64_t{scale.Numerator}, int64_t{scale.Denominator});
  // Only 0 / 0 has divisor 0.
  if (divisor == 0)
    return scale;
  return ScaleRatio{static_cast<int32_t>(scale.Numerator / divisor),
                    static_cast<int32_t>(scale.Denominator / divisor)};
}

ScaleRatio ScaleFromPercent(int32_t percent) {
  return ReducedScale(ScaleRatio{percent, 100});
}

int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  const int64_t q = numerator / denominator;
  // Division truncates toward zero, so a negative inexact quotient is one too high: -7 / 2 gives
  // -3, floored to -4.
  return (numerator % denominator != 0 && numerator < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t numerator, int64_t denominator) {
  return -FloorDiv(-numerator, denominator);
}

int64_t RoundDiv(int64_t numerator, int64_t denominator) {
  const int64_t q = FloorDiv(numerator, denominator);
  // After flooring the rest is never negative, so one test serves both signs: 3 / 2 and 5 / 2 give
  // 2, -5 / 2 gives -2.
  const int64_t twiceRest = 2 * (numerator - q * denominator);
  if (twiceRest > denominator || (twiceRest == denominator && q % 2 != 0))
    return q + 1;
  return q;
}

int64_t OwnLength(int64_t physicalLength, ScaleRatio scale) {
  return RoundDiv(physicalLength * scale.Denominator, scale.Numerator);
}

int64_t PhysicalLength(int64_t ownLength, ScaleRatio scale) {
  return RoundDiv(ownLength * scale.Numerator, scale.Denominator);
}

}  // namespace tallovik
