/*
 * Resamples a picture along one axis at a time. For one target position, BlendAt works out the
 * source pixels to mix and their weights. StretchForDisplay applies these blends across each
 * source row into a buffer of doubles, then down that buffer for each target row, and turns values
 * into bytes only at the end. Centre-aligned bilinear skips both passes and goes to
 * StretchBilinear.
 */
#include "imaging/DisplayStretch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "imaging/FilterKernels.h"
#include "imaging/Stretch.h"

namespace tallovik {
namespace {

// Must keep the enumerators' order, because DisplayScalerName uses the enum value as an index into
// kNames, which runs parallel to this array.
constexpr std::array kScalers{DisplayScaler::kNearest,         DisplayScaler::kBilinear,
                              DisplayScaler::kBilinearCorners, DisplayScaler::kBox,
                              DisplayScaler::kCatmullRom,      DisplayScaler::kBicubic,
                              DisplayScaler::kLanczos3};
// One name too many fails to compile, but one too few leaves an empty name at the end.
constexpr std::array<std::string_view, kScalers.size()> kNames{
    "nearest", "bilinear", "bilinear-corners", "box", "catmull-rom", "bicubic", "lanczos3"};

// Clamps before the cast, since converting a double outside the byte range is undefined.
uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

std::span<const DisplayScaler> AllDisplayScalers() {
  return kScalers;
}

std::string_view DisplayScalerName(DisplayScaler scaler) {
  return kNames[static_cast<size_t>(scaler)];
}

// Matches the exact spelling, case included; any other text gives nullopt.
std::optional<DisplayScaler> DisplayScalerFromName(std::string_view name) {
  for (size_t i = 0; i < kScalers.size(); ++i) {
    if (kNames[i] == name)
      return kScalers[i];
  }
  return std::nullopt;
}

DisplayBlend BlendAt(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength,
                     int32_t shownLength, int64_t shownIndex) {
  const double n = scale.Numerator;
  const double d = scale.Denominator;
  const double x = static_cast<double>(shownIndex);
  DisplayBlend blend;
  const auto add = [&](int64_t index, double weight) {
    // A zero weight takes no slot, and the count check keeps writes inside the arrays.
    if (weight != 0.0 && blend.Count < DisplayBlend::kMaxTaps) {
      const size_t k = static_cast<size_t>(blend.Count++);
      // Near an end several taps may land on the same edge pixel; they stay separate entries whose
      // weights add up when applied.
      blend.Index[k] = static_cast<int32_t>(std::clamp<int64_t>(index, 0, ownLength - 1));
      blend.Weight[k] = weight;
    }
  };
  // At scale 3/2, pixel 1 gives 1.5 * 2 / 3 - 0.5 = 0.5, halfway between window pixels 0 and 1.
  const double centre = (x + 0.5) * d / n - 0.5;  // the pixel's centre in window pixels
  switch (scaler) {
    case DisplayScaler::kNearest:
      // Without the half-pixel shift, floor gives the pixel containing the centre: at 3/2, pixels
      // 0, 1, 2 show 0, 1, 1.
      add(static_cast<int64_t>(std::floor((x + 0.5) * d / n)), 1.0);
      break;
    case DisplayScaler::kBilinear:
    case DisplayScaler::kBilinearCorners: {
      // The corner form ignores the scale and uses the lengths alone: 4 pixels shown as 7 put
      // pixel 3 at 1.5. A shown length of 1 would divide by zero, so it takes pixel 0.
      const double u =
          scaler == DisplayScaler::kBilinear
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
      // At 3/2, pixel 1 covers 0.667 to 1.333, so window pixels 0 and 1 weigh half each.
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
      // Taps run from i - reach + 1 to i + reach, four or six of them, and shrinking does not
      // widen this.
      const int64_t reach = lanczos ? 3 : 2;
      const int64_t i = static_cast<int64_t>(std::floor(centre));
      const auto weight = [&](int64_t k) {
        const double t = centre - static_cast<double>(k);
        return lanczos ? Lanczos3Weight(t) : CubicWeight(t, a);
      };
      // Sampled Lanczos weights rarely add up to exactly 1; dividing by their sum keeps a flat
      // area at its own value.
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

void StretchForDisplay(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler,
                       int32_t targetWidth, int32_t targetHeight, Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || targetWidth <= 0 || targetHeight <= 0) {
    target.Reset(0, 0);
    return;
  }
  if (scaler == DisplayScaler::kBilinear) {
    StretchBilinear(source, s, targetWidth, targetHeight, target);
    return;
  }
  constexpr size_t kChannels = Bitmap::kBytesPerPixel;
  // Column blends are the same for every row, so they are computed once.
  std::vector<DisplayBlend> columns(static_cast<size_t>(targetWidth));
  for (int32_t x = 0; x < targetWidth; ++x)
    columns[static_cast<size_t>(x)] = BlendAt(scaler, s, source.Width(), targetWidth, x);
  // Across first, every source row to the target's columns.
  const size_t line = static_cast<size_t>(targetWidth) * kChannels;
  // Starts at zero because the loop below accumulates into it; values may pass 0..255 here and are
  // not cut until the end.
  std::vector<double> across(static_cast<size_t>(source.Height()) * line);
  for (int32_t y = 0; y < source.Height(); ++y) {
    const uint8_t* in = source.Row(y);
    double* out = across.data() + static_cast<size_t>(y) * line;
    for (size_t x = 0; x < columns.size(); ++x) {
      const DisplayBlend& blend = columns[x];
      for (size_t k = 0; k < static_cast<size_t>(blend.Count); ++k) {
        const uint8_t* p = in + static_cast<size_t>(blend.Index[k]) * kChannels;
        for (size_t c = 0; c < kChannels; ++c)
          out[x * kChannels + c] += blend.Weight[k] * p[c];
      }
    }
  }
  // Built apart from target, so source.Height() below still holds if both are the same bitmap.
  Bitmap result(targetWidth, targetHeight);
  std::vector<double> sum(line);
  for (int32_t y = 0; y < targetHeight; ++y) {
    const DisplayBlend blend = BlendAt(scaler, s, source.Height(), targetHeight, y);
    std::fill(sum.begin(), sum.end(), 0.0);
    for (size_t k = 0; k < static_cast<size_t>(blend.Count); ++k) {
      const double* in = across.data() + static_cast<size_t>(blend.Index[k]) * line;
      for (size_t i = 0; i < line; ++i)
        sum[i] += blend.Weight[k] * in[i];
    }
    uint8_t* out = result.Row(y);
    for (size_t i = 0; i < line; ++i)
      out[i] = ToByte(sum[i]);
  }
  target = std::move(result);
}

}  // namespace tallovik
