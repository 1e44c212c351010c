#include "display/DisplayBlend.h"

#include <algorithm>
#include <cmath>

#include "display/FilterKernels.h"

namespace tallovik {

DisplayBlend BlendAt(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength, int32_t shownLength,
                     int64_t shownIndex) {
  const double n = scale.Numerator;
  const double d = scale.Denominator;
  const double x = static_cast<double>(shownIndex);
  DisplayBlend blend;
  const auto add = [&](int64_t index, double weight) {
    if (weight != 0.0 && blend.Count < DisplayBlend::kMaxTaps) {
      const size_t k = static_cast<size_t>(blend.Count++);
      blend.Index[k] = static_cast<int32_t>(std::clamp<int64_t>(index, 0, ownLength - 1));
      blend.Weight[k] = weight;
    }
  };
  const double centre = (x + 0.5) * d / n - 0.5;  // the pixel's centre in window pixels
  switch (scaler) {
    case DisplayScaler::kNearest:
      add(static_cast<int64_t>(std::floor((x + 0.5) * d / n)), 1.0);
      break;
    case DisplayScaler::kBilinear:
    case DisplayScaler::kBilinearCorners: {
      const double u = scaler == DisplayScaler::kBilinear
                           ? centre
                           : (shownLength > 1 ? x * (ownLength - 1) / (shownLength - 1) : 0.0);
      const double i = std::floor(u);
      add(static_cast<int64_t>(i), 1.0 - (u - i));
      add(static_cast<int64_t>(i) + 1, u - i);
      break;
    }
    case DisplayScaler::kBox: {
      const double from = x * d / n;
      const double to = (x + 1) * d / n;
      for (int64_t i = static_cast<int64_t>(std::floor(from)); static_cast<double>(i) < to; ++i) {
        const double overlap =
            std::min(to, static_cast<double>(i + 1)) - std::max(from, static_cast<double>(i));
        add(i, overlap / (to - from));
      }
      break;
    }
    case DisplayScaler::kCatmullRom:
    case DisplayScaler::kBicubic:
    case DisplayScaler::kLanczos3: {
      const bool lanczos = scaler == DisplayScaler::kLanczos3;
      const double a = scaler == DisplayScaler::kCatmullRom ? -0.5 : -0.75;
      const int64_t reach = lanczos ? 3 : 2;
      const int64_t i = static_cast<int64_t>(std::floor(centre));
      const auto weight = [&](int64_t k) {
        const double t = centre - static_cast<double>(k);
        return lanczos ? Lanczos3Weight(t) : CubicWeight(t, a);
      };
      double sum = 0.0;
      for (int64_t k = i - reach + 1; k <= i + reach; ++k)
        sum += weight(k);
      for (int64_t k = i - reach + 1; k <= i + reach; ++k)
        add(k, weight(k) / sum);
      break;
    }
  }
  return blend;
}

}  // namespace tallovik
