#pragma once

#include <cstdint>

namespace tallovik {

// How many physical screen pixels the desktop shows for each of a window's own pixels, kept as an
// exact fraction: Numerator / Denominator (144 / 96 for an unaware window on a 150 % monitor).
struct ScaleRatio {
  int32_t Numerator = 1;
  int32_t Denominator = 1;

  friend bool operator==(const ScaleRatio&, const ScaleRatio&) = default;
};

// Terms up to this size keep every product of the mapping and of the area average in 64 bits
// (255 x term x term).
inline constexpr int32_t kMaxScaleTerm = 1 << 16;
// A display stretches by 1/8 to 8 at most; a ratio beyond that is a broken answer, not a display.
inline constexpr int32_t kMaxScaleFactor = 8;

// Both terms 1..kMaxScaleTerm and the ratio within 1/8..8.
bool IsUsableScale(ScaleRatio scale);
// The same ratio in lowest terms.
ScaleRatio ReducedScale(ScaleRatio scale);
// One physical pixel per own pixel.
inline bool IsIdentityScale(ScaleRatio scale) {
  return scale.Numerator == scale.Denominator;
}
// A ratio of whole percent: 150 -> 3 / 2.
ScaleRatio ScaleFromPercent(int32_t percent);

// Integer quotients of numerator / denominator (denominator > 0) for any sign of the numerator:
// rounded down, rounded up, and rounded to nearest with halves to the even neighbour.
int64_t FloorDiv(int64_t numerator, int64_t denominator);
int64_t CeilDiv(int64_t numerator, int64_t denominator);
int64_t RoundDiv(int64_t numerator, int64_t denominator);

// A physical length in own pixels and back, rounded to nearest (halves to even). The scale must
// be usable.
int64_t OwnLength(int64_t physicalLength, ScaleRatio scale);
int64_t PhysicalLength(int64_t ownLength, ScaleRatio scale);

}  // namespace tallovik
