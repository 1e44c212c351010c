#include "platform/sim/Stretch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "display/LineArithmetic.h"
#include "display/VectorWidth.h"

namespace tallovik {
namespace {

// The two source pixels one target pixel blends along one axis, and the second one's weight out
// of 2 n (scale n / d). Index and Next are the same pixel at the clamped ends, so nothing past the
// source is read.
struct Tap {
  int32_t Index;
  int32_t Next;
  int64_t Weight;
};

std::vector<Tap> MakeTaps(int32_t targetLength, int32_t sourceLength, int64_t n, int64_t d) {
  const int64_t span = 2 * n;
  std::vector<Tap> taps(static_cast<size_t>(targetLength));
  for (int32_t i = 0; i < targetLength; ++i) {
    // The sample position times 2 n: (2i + 1) d - n.
    const int64_t t = (2 * static_cast<int64_t>(i) + 1) * d - n;
    Tap tap{0, 0, 0};
    if (t > 0) {
      const int64_t index = t / span;
      if (index >= sourceLength - 1) {
        tap = Tap{sourceLength - 1, sourceLength - 1, 0};
      } else {
        tap = Tap{static_cast<int32_t>(index), static_cast<int32_t>(index) + 1, t % span};
      }
    }
    taps[static_cast<size_t>(i)] = tap;
  }
  return taps;
}

constexpr size_t kChannels = Bitmap::kBytesPerPixel;

// RoundDiv(numerator, divisor) for numerators of 0 up to 2^52, without a 64-bit division per
// pixel: the quotient from the divisor's reciprocal is off by at most one, and is corrected.
class RoundingDivider {
 public:
  explicit RoundingDivider(int64_t divisor)
      : divisor_(divisor), inverse_(1.0 / static_cast<double>(divisor)) {}

  int64_t operator()(int64_t numerator) const {
    int64_t quotient = static_cast<int64_t>(static_cast<double>(numerator) * inverse_);
    int64_t rest = numerator - quotient * divisor_;
    if (rest < 0) {
      --quotient;
      rest += divisor_;
    } else if (rest >= divisor_) {
      ++quotient;
      rest -= divisor_;
    }
    // Halves to even.
    if (2 * rest > divisor_ || (2 * rest == divisor_ && quotient % 2 != 0))
      ++quotient;
    return quotient;
  }

 private:
  int64_t divisor_;
  double inverse_;
};

}  // namespace

void StretchBilinear(const Bitmap& source, ScaleRatio scale, int32_t targetWidth,
                     int32_t targetHeight, Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || targetWidth <= 0 || targetHeight <= 0) {
    target.Reset(0, 0);
    return;
  }
  Bitmap result(targetWidth, targetHeight);
  StretchBilinearRegion(source, s, 0, 0, targetWidth, targetHeight, result);
  target = std::move(result);
}

namespace {

// The region of StretchBilinearRegion pixel by pixel, in 64 bits: for scales whose terms make a
// pixel's sum too large for 32 bits.
void StretchRegionPixelByPixel(const Bitmap& source, const std::vector<Tap>& columns,
                               const std::vector<Tap>& rows, int64_t n, int32_t left, int32_t top,
                               int32_t right, int32_t bottom, Bitmap& target) {
  const int64_t span = 2 * n;
  // At most 255 (2 n)^2 <= 2^42 (n <= kMaxScaleTerm): within the divider's reach.
  const RoundingDivider divide(span * span);
  for (int32_t y = top; y < bottom; ++y) {
    const Tap& ty = rows[static_cast<size_t>(y)];
    const uint8_t* upper = source.Row(ty.Index);
    const uint8_t* lower = source.Row(ty.Next);
    const int64_t fy = ty.Weight;
    const int64_t gy = span - fy;
    uint8_t* out = target.Row(y);
    for (int32_t x = left; x < right; ++x) {
      const Tap& tx = columns[static_cast<size_t>(x)];
      const int64_t fx = tx.Weight;
      const int64_t gx = span - fx;
      const size_t leftTap = static_cast<size_t>(tx.Index) * kChannels;
      const size_t rightTap = static_cast<size_t>(tx.Next) * kChannels;
      for (size_t c = 0; c < kChannels; ++c) {
        const int64_t sum = (upper[leftTap + c] * gx + upper[rightTap + c] * fx) * gy +
                            (lower[leftTap + c] * gx + lower[rightTap + c] * fx) * fy;
        out[static_cast<size_t>(x) * kChannels + c] = static_cast<uint8_t>(divide(sum));
      }
    }
  }
}

// sum / divisor rounded to nearest, halves to even. The quotient in double is within 2^-44 of the
// exact one for sums below 2^31, far closer than the 1 / (2 divisor) that separates any other
// quotient from a half, and a half itself (a tie) divides exactly, so rounding it to the nearest
// integer in the default mode gives the exact rounding.
[[gnu::always_inline]] inline int32_t RoundedQuotient(int32_t sum, double divisor) {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(sum) / divisor));
}

// The same sums formed in two steps: each source row the region needs is blended across once
// (exact, at most 255 x 2 n), the two rows of a target row are then blended down a whole line at
// a time, and the sums are divided with rounding a block at a time, without a branch, which the
// compiler vectorises. Every byte is the one the pixel-by-pixel form gives. Takes 255 (2 n)^2
// below 2^31 (n up to kMaxNumeratorIn32Bits).
constexpr int64_t kMaxNumeratorIn32Bits = 1448;
[[gnu::always_inline]] inline void StretchRegionByLines(const Bitmap& source,
                                                        const std::vector<Tap>& columns,
                                                        const std::vector<Tap>& rows, int64_t n,
                                                        int32_t left, int32_t top, int32_t right,
                                                        int32_t bottom, Bitmap& target) {
  const int32_t span = static_cast<int32_t>(2 * n);
  const double divisor = static_cast<double>(span) * span;
  const size_t line = static_cast<size_t>(right - left) * kChannels;
  std::array<std::vector<int32_t>, 2> across{std::vector<int32_t>(line),
                                             std::vector<int32_t>(line)};
  std::array<int32_t, 2> acrossRow{-1, -1};
  // Source row y blended across the region's columns, kept in one of two slots: the target rows
  // blend source rows that only move down, two at a time.
  const auto blendedRow = [&](int32_t y) -> const int32_t* {
    for (size_t slot = 0; slot < 2; ++slot) {
      if (acrossRow[slot] == y)
        return across[slot].data();
    }
    const size_t slot = acrossRow[0] < acrossRow[1] ? 0 : 1;  // the upper one is done with
    acrossRow[slot] = y;
    int32_t* out = across[slot].data();
    const uint8_t* in = source.Row(y);
    for (int32_t x = left; x < right; ++x, out += kChannels) {
      const Tap& tx = columns[static_cast<size_t>(x)];
      const int32_t fx = static_cast<int32_t>(tx.Weight);
      const int32_t gx = span - fx;
      const uint8_t* a = in + static_cast<size_t>(tx.Index) * kChannels;
      const uint8_t* b = in + static_cast<size_t>(tx.Next) * kChannels;
      for (size_t c = 0; c < kChannels; ++c)
        out[c] = a[c] * gx + b[c] * fx;
    }
    return across[slot].data();
  };
  for (int32_t y = top; y < bottom; ++y) {
    const Tap& ty = rows[static_cast<size_t>(y)];
    const int32_t fy = static_cast<int32_t>(ty.Weight);
    const int32_t gy = span - fy;
    const int32_t* __restrict upper = blendedRow(ty.Index);
    const int32_t* __restrict lower = blendedRow(ty.Next);
    uint8_t* __restrict out = target.Row(y) + static_cast<size_t>(left) * kChannels;
    size_t i = 0;
    for (; i + kLineBlock <= line; i += kLineBlock) {
      int32_t quotients[kLineBlock];
      for (size_t j = 0; j < kLineBlock; ++j)
        quotients[j] = RoundedQuotient(upper[i + j] * gy + lower[i + j] * fy, divisor);
      for (size_t j = 0; j < kLineBlock; ++j)
        out[i + j] = static_cast<uint8_t>(quotients[j]);
    }
    for (; i < line; ++i)
      out[i] = static_cast<uint8_t>(RoundedQuotient(upper[i] * gy + lower[i] * fy, divisor));
  }
}

TALLOVIK_WIDE_VECTORS void StretchRegionByLinesWide(const Bitmap& source,
                                                    const std::vector<Tap>& columns,
                                                    const std::vector<Tap>& rows, int64_t n,
                                                    int32_t left, int32_t top, int32_t right,
                                                    int32_t bottom, Bitmap& target) {
  StretchRegionByLines(source, columns, rows, n, left, top, right, bottom, target);
}

}  // namespace

bool ClipRegionTo(const Bitmap& target, int32_t& left, int32_t& top, int32_t& right,
                  int32_t& bottom) {
  left = std::clamp(left, 0, target.Width());
  right = std::clamp(right, left, target.Width());
  top = std::clamp(top, 0, target.Height());
  bottom = std::clamp(bottom, top, target.Height());
  return left < right && top < bottom;
}

void StretchBilinearRegion(const Bitmap& source, ScaleRatio scale, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || target.IsEmpty())
    return;
  if (!ClipRegionTo(target, left, top, right, bottom))
    return;  // clipped to the target, decided here
  const int64_t n = s.Numerator;
  const int64_t d = s.Denominator;
  const std::vector<Tap> columns = MakeTaps(target.Width(), source.Width(), n, d);
  const std::vector<Tap> rows = MakeTaps(target.Height(), source.Height(), n, d);
  if (n > kMaxNumeratorIn32Bits) {
    StretchRegionPixelByPixel(source, columns, rows, n, left, top, right, bottom, target);
    return;
  }
  if (WidestVectors() == VectorWidth::kWide)
    StretchRegionByLinesWide(source, columns, rows, n, left, top, right, bottom, target);
  else
    StretchRegionByLines(source, columns, rows, n, left, top, right, bottom, target);
}

}  // namespace tallovik
