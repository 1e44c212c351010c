#include "readback/AreaAverage.h"

#include <algorithm>
#include <vector>

namespace tallovik {
namespace {

// The source pixels one target pixel covers along one axis: source indexes First ..
// First + Count - 1, with their overlaps (in units) stored from Weights[At].
struct Footprint {
  int32_t First;
  int32_t Count;
  size_t At;
};

struct Axis {
  std::vector<Footprint> Footprints;
  std::vector<int64_t> Weights;
};

// Target pixel i spans [offset + i x n, offset + (i + 1) x n); source pixel s spans
// [s x d, (s + 1) x d). The caller has checked that the last span ends inside the source.
Axis MakeAxis(int64_t offset, int64_t n, int64_t d, int32_t targetLength) {
  Axis axis;
  axis.Footprints.reserve(static_cast<size_t>(targetLength));
  for (int32_t i = 0; i < targetLength; ++i) {
    const int64_t begin = offset + i * n;
    const int64_t end = begin + n;
    const int64_t first = begin / d;
    const int64_t last = (end - 1) / d;
    axis.Footprints.push_back(Footprint{
        static_cast<int32_t>(first), static_cast<int32_t>(last - first + 1), axis.Weights.size()});
    for (int64_t s = first; s <= last; ++s) {
      const int64_t from = std::max(begin, s * d);
      const int64_t to = std::min(end, (s + 1) * d);
      axis.Weights.push_back(to - from);
    }
  }
  return axis;
}

}  // namespace

void AreaAverage(const Bitmap& source, ScaleRatio scale, int32_t offsetX, int32_t offsetY,
                 int32_t targetWidth, int32_t targetHeight, Bitmap& target) {
  const int64_t n = scale.Numerator;
  const int64_t d = scale.Denominator;
  // Refused: see header. The spans' ends are checked here once; the loops below then stay inside.
  if (!IsUsableScale(scale) || offsetX < 0 || offsetY < 0 || targetWidth <= 0 ||
      targetHeight <= 0 || offsetX + targetWidth * n > source.Width() * d ||
      offsetY + targetHeight * n > source.Height() * d) {
    target.Reset(0, 0);
    return;
  }
  const Axis columns = MakeAxis(offsetX, n, d, targetWidth);
  const Axis rows = MakeAxis(offsetY, n, d, targetHeight);
  const int64_t divisor = n * n;  // every target pixel's weights add up to n each way

  Bitmap result(targetWidth, targetHeight);
  // One target row's sums over its source rows, three channels per pixel.
  std::vector<int64_t> sums(static_cast<size_t>(targetWidth) * Bitmap::kBytesPerPixel);
  for (int32_t y = 0; y < targetHeight; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const Footprint& fy = rows.Footprints[static_cast<size_t>(y)];
    for (int32_t k = 0; k < fy.Count; ++k) {
      const int64_t wy = rows.Weights[fy.At + static_cast<size_t>(k)];
      const uint8_t* row = source.Row(fy.First + k);
      for (int32_t x = 0; x < targetWidth; ++x) {
        const Footprint& fx = columns.Footprints[static_cast<size_t>(x)];
        int64_t b = 0, g = 0, r = 0;
        for (int32_t m = 0; m < fx.Count; ++m) {
          const int64_t wx = columns.Weights[fx.At + static_cast<size_t>(m)];
          const uint8_t* p = row + static_cast<size_t>(fx.First + m) * Bitmap::kBytesPerPixel;
          b += wx * p[0];
          g += wx * p[1];
          r += wx * p[2];
        }
        int64_t* s = &sums[static_cast<size_t>(x) * Bitmap::kBytesPerPixel];
        s[0] += wy * b;
        s[1] += wy * g;
        s[2] += wy * r;
      }
    }
    uint8_t* out = result.Row(y);
    for (size_t i = 0; i < sums.size(); ++i)
      out[i] = static_cast<uint8_t>(RoundDiv(sums[i], divisor));
  }
  target = std::move(result);
}

}  // namespace tallovik
