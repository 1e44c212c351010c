#include "imaging/Stretch.h"

#include <algorithm>
#include <vector>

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

void StretchBilinearRegion(const Bitmap& source, ScaleRatio scale, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || target.IsEmpty())
    return;
  // Clipped to the target, decided here.
  left = std::clamp(left, 0, target.Width());
  right = std::clamp(right, left, target.Width());
  top = std::clamp(top, 0, target.Height());
  bottom = std::clamp(bottom, top, target.Height());
  const int64_t n = s.Numerator;
  const int64_t d = s.Denominator;
  const std::vector<Tap> columns = MakeTaps(target.Width(), source.Width(), n, d);
  const std::vector<Tap> rows = MakeTaps(target.Height(), source.Height(), n, d);
  const int64_t spanX = 2 * n;
  const int64_t spanY = 2 * n;
  // At most 255 (2 n)^2 <= 2^42 (n <= kMaxScaleTerm): within the divider's reach.
  const RoundingDivider divide(spanX * spanY);
  for (int32_t y = top; y < bottom; ++y) {
    const Tap& ty = rows[static_cast<size_t>(y)];
    const uint8_t* upper = source.Row(ty.Index);
    const uint8_t* lower = source.Row(ty.Next);
    const int64_t fy = ty.Weight;
    const int64_t gy = spanY - fy;
    uint8_t* out = target.Row(y);
    for (int32_t x = left; x < right; ++x) {
      const Tap& tx = columns[static_cast<size_t>(x)];
      const int64_t fx = tx.Weight;
      const int64_t gx = spanX - fx;
      const size_t leftTap = static_cast<size_t>(tx.Index) * Bitmap::kBytesPerPixel;
      const size_t rightTap = static_cast<size_t>(tx.Next) * Bitmap::kBytesPerPixel;
      for (size_t c = 0; c < kChannels; ++c) {
        const int64_t sum = (upper[leftTap + c] * gx + upper[rightTap + c] * fx) * gy +
                            (lower[leftTap + c] * gx + lower[rightTap + c] * fx) * fy;
        out[static_cast<size_t>(x) * Bitmap::kBytesPerPixel + c] =
            static_cast<uint8_t>(divide(sum));
      }
    }
  }
}

}  // namespace tallovik
