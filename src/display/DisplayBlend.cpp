#include "display/DisplayBlend.h"

#include <algorithm>
#include <cmath>

#include "display/FilterKernels.h"

namespace tallovik {
namespace {

// Within this many own pixels of the edge between two, a screen pixel's centre is on that edge.
constexpr double kTieWidth = 1e-9;

// A tap of `weight` on own pixel `index`, the window's end pixel for one beyond it (a display
// repeats the edge of what it stretches). Taps of no weight are left out.
void AddTap(DisplayBlend& blend, int64_t index, double weight, int32_t ownLength) {
  if (weight != 0.0 && blend.Count < DisplayBlend::kMaxTaps) {
    const size_t k = static_cast<size_t>(blend.Count++);
    blend.Index[k] = static_cast<int32_t>(std::clamp<int64_t>(index, 0, ownLength - 1));
    blend.Weight[k] = weight;
  }
}

// The linear blend at own position u (in own pixel centres).
void LinearBlend(double u, int32_t ownLength, DisplayBlend& blend) {
  const double i = std::floor(u);
  AddTap(blend, static_cast<int64_t>(i), 1.0 - (u - i), ownLength);
  AddTap(blend, static_cast<int64_t>(i) + 1, u - i, ownLength);
}

// The linear blend at own position u (from the window's edge) of the window with every pixel
// repeated `factor` times: the two repeated pixels around u, each the own pixel it repeats. In own
// pixels, a step between two of them becomes a ramp 1 / factor wide.
void RepeatedLinearBlend(double u, int64_t factor, int32_t ownLength, DisplayBlend& blend) {
  const double v = u * static_cast<double>(factor) - 0.5;  // in repeated pixel centres
  const double i = std::floor(v);
  const auto left = static_cast<int64_t>(i);
  const int64_t from = FloorDiv(left, factor);
  const int64_t to = FloorDiv(left + 1, factor);
  if (from == to) {
    AddTap(blend, from, 1.0, ownLength);
  } else {
    AddTap(blend, from, 1.0 - (v - i), ownLength);
    AddTap(blend, to, v - i, ownLength);
  }
}

}  // namespace

DisplayBlend BlendAt(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength, int32_t shownLength,
                     int64_t shownIndex) {
  if (scaler != DisplayScaler::kBilinearCorners)
    return BlendAt(scaler, NominalMapping(scale), ownLength, shownIndex);
  // Corner taps: screen pixel x at x (own - 1) / (shown - 1) own pixels.
  const double x = static_cast<double>(shownIndex);
  const double u = shownLength > 1 ? x * (ownLength - 1) / (shownLength - 1) : 0.0;
  DisplayBlend blend;
  LinearBlend(u, ownLength, blend);
  return blend;
}

bool FallsBetweenOwnPixels(const DisplayMapping& mapping, int64_t shownIndex) {
  const double u = (static_cast<double>(shownIndex) - mapping.Origin + 0.5) *
                   mapping.Ratio.Denominator / mapping.Ratio.Numerator;
  return std::abs(u - std::nearbyint(u)) <= kTieWidth;
}

DisplayBlend BlendAt(DisplayScaler scaler, const DisplayMapping& mapping, int32_t ownLength,
                     int64_t shownIndex) {
  DisplayBlend blend;
  BlendAt(scaler, mapping, ownLength, shownIndex, blend);
  return blend;
}

void BlendAt(DisplayScaler scaler, const DisplayMapping& mapping, int32_t ownLength,
             int64_t shownIndex, DisplayBlend& blend) {
  blend.Count = 0;
  const double n = mapping.Ratio.Numerator;
  const double d = mapping.Ratio.Denominator;
  // The screen pixel's left edge and centre, in own pixels from the window's edge.
  const double x = static_cast<double>(shownIndex) - mapping.Origin;
  const double centre = (x + 0.5) * d / n - 0.5;  // in own pixel centres
  const auto add = [&](int64_t index, double weight) { AddTap(blend, index, weight, ownLength); };
  switch (scaler) {
    case DisplayScaler::kNearest:
      add(static_cast<int64_t>(std::floor((x + 0.5) * d / n)), 1.0);
      break;
    case DisplayScaler::kBilinear:
    case DisplayScaler::kBilinearCorners:
      LinearBlend(centre, ownLength, blend);
      break;
    case DisplayScaler::kRepeatedBilinear:
      // Repeated to the whole factor at or above the ratio. A filling ratio has the nominal
      // scale's factor: it differs from the scale by under a pixel over the window's length, and
      // a whole scale fills whole pixels exactly.
      RepeatedLinearBlend((x + 0.5) * d / n,
                          CeilDiv(mapping.Ratio.Numerator, mapping.Ratio.Denominator), ownLength,
                          blend);
      break;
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
}

}  // namespace tallovik
