#include "simulation/displays/OwnFilterStretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/FilterKernels.h"

namespace tallovik {
namespace {

// What each screen pixel of one axis blends: taps First[i] .. First[i + 1] - 1 of Index and
// Weight, indices clamped into the own length.
struct AxisTaps {
  std::vector<size_t> First;
  std::vector<int32_t> Index;
  std::vector<double> Weight;
};

AxisTaps TapsOf(DisplayScaler scaler, const AxisMap& map, int32_t ownLength, int32_t from,
                int32_t to) {
  AxisTaps taps;
  const auto add = [&](int64_t index, double weight) {
    if (weight != 0.0) {
      taps.Index.push_back(static_cast<int32_t>(std::clamp<int64_t>(index, 0, ownLength - 1)));
      taps.Weight.push_back(weight);
    }
  };
  const auto floorOf = [](double v) { return static_cast<int64_t>(std::floor(v)); };
  for (int32_t i = from; i < to; ++i) {
    taps.First.push_back(taps.Index.size());
    const double x = i;
    const double centre = map.OwnAt(x + 0.5) - 0.5;  // the pixel's centre in own pixel centres
    switch (scaler) {
      case DisplayScaler::kNearest:
        add(floorOf(map.OwnAt(x + 0.5)), 1.0);
        break;
      case DisplayScaler::kBilinear:
      case DisplayScaler::kBilinearCorners: {
        double u = centre;
        if (scaler == DisplayScaler::kBilinearCorners) {
          // The own extent's first and last pixel centres on the first and last screen pixel.
          const double extent = ownLength * map.Ratio();
          u = extent > 1.0 ? (x - map.Origin) * (ownLength - 1) / (extent - 1.0) : 0.0;
        }
        const double k = std::floor(u);
        add(static_cast<int64_t>(k), 1.0 - (u - k));
        add(static_cast<int64_t>(k) + 1, u - k);
        break;
      }
      case DisplayScaler::kBox: {
        const double low = map.OwnAt(x);
        const double high = map.OwnAt(x + 1.0);
        for (int64_t k = floorOf(low); static_cast<double>(k) < high; ++k) {
          const double overlap =
              std::min(high, static_cast<double>(k + 1)) - std::max(low, static_cast<double>(k));
          add(k, overlap / (high - low));
        }
        break;
      }
      case DisplayScaler::kCatmullRom:
      case DisplayScaler::kBicubic:
      case DisplayScaler::kLanczos3: {
        const bool lanczos = scaler == DisplayScaler::kLanczos3;
        const double a = scaler == DisplayScaler::kCatmullRom ? -0.5 : -0.75;
        const int64_t reach = lanczos ? 3 : 2;
        const int64_t k0 = floorOf(centre);
        const auto weight = [&](int64_t k) {
          const double t = centre - static_cast<double>(k);
          return lanczos ? Lanczos3Weight(t) : CubicWeight(t, a);
        };
        double sum = 0.0;
        for (int64_t k = k0 - reach + 1; k <= k0 + reach; ++k)
          sum += weight(k);
        for (int64_t k = k0 - reach + 1; k <= k0 + reach; ++k)
          add(k, weight(k) / sum);
        break;
      }
    }
  }
  taps.First.push_back(taps.Index.size());
  return taps;
}

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

void StretchOwnFilter(const Bitmap& own, DisplayScaler scaler, const AxisMap& x, const AxisMap& y,
                      ScreenRect region, Bitmap& shown) {
  region = ClippedTo(region, shown);
  if (own.IsEmpty() || IsEmptyRegion(region))
    return;
  constexpr size_t kChannels = Bitmap::kBytesPerPixel;
  const AxisTaps columns = TapsOf(scaler, x, own.Width(), region.Left, region.Right);
  const AxisTaps rows = TapsOf(scaler, y, own.Height(), region.Top, region.Bottom);
  // Across first, for the own rows the region's rows blend, then down (the order, and so the
  // rounding, of StretchForDisplay). The across blends are kept for the rows still to come: the
  // own rows a screen row blends only move down.
  const size_t line = static_cast<size_t>(WidthOf(region)) * kChannels;
  std::vector<double> across;
  std::vector<int32_t> acrossRow;  // the own row each kept line holds
  const auto acrossOf = [&](int32_t ownRow) -> const double* {
    for (size_t slot = 0; slot < acrossRow.size(); ++slot) {
      if (acrossRow[slot] == ownRow)
        return across.data() + slot * line;
    }
    acrossRow.push_back(ownRow);
    across.resize(across.size() + line);
    double* out = across.data() + (acrossRow.size() - 1) * line;
    const uint8_t* in = own.Row(ownRow);
    for (size_t c = 0; c + 1 < columns.First.size(); ++c, out += kChannels) {
      double sum[kChannels] = {};
      for (size_t t = columns.First[c]; t < columns.First[c + 1]; ++t) {
        const uint8_t* p = in + static_cast<size_t>(columns.Index[t]) * kChannels;
        for (size_t b = 0; b < kChannels; ++b)
          sum[b] += columns.Weight[t] * p[b];
      }
      std::copy(sum, sum + kChannels, out);
    }
    return across.data() + (acrossRow.size() - 1) * line;
  };
  std::vector<double> sum(line);
  for (int32_t r = 0; r < HeightOf(region); ++r) {
    const auto row = static_cast<size_t>(r);
    // Lines no row from here on blends are dropped.
    const int32_t lowest = rows.Index[rows.First[row]];
    while (!acrossRow.empty() && acrossRow.front() < lowest) {
      acrossRow.erase(acrossRow.begin());
      across.erase(across.begin(), across.begin() + static_cast<std::ptrdiff_t>(line));
    }
    std::fill(sum.begin(), sum.end(), 0.0);
    for (size_t t = rows.First[row]; t < rows.First[row + 1]; ++t) {
      const double* in = acrossOf(rows.Index[t]);
      for (size_t b = 0; b < line; ++b)
        sum[b] += rows.Weight[t] * in[b];
    }
    uint8_t* to = shown.Row(region.Top + r) + static_cast<size_t>(region.Left) * kChannels;
    for (size_t b = 0; b < line; ++b)
      to[b] = ToByte(sum[b]);
  }
}

}  // namespace tallovik
