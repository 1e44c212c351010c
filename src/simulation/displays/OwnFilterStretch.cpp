#include "simulation/displays/OwnFilterStretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/DisplayBlend.h"

namespace tallovik {
namespace {

// What each screen pixel of one axis blends: taps First[i] .. First[i + 1] - 1 of Index and
// Weight, indices clamped into the own length.
struct AxisTaps {
  std::vector<size_t> First;
  std::vector<int32_t> Index;
  std::vector<double> Weight;
};

// The display model's blend of each screen pixel. The corner-aligned bilinear is bilinear under
// the mapping that puts the first and last own pixel centres on the first and last screen pixel
// centres of the rectangle, moved by the placement's origin.
AxisTaps TapsOf(DisplayScaler scaler, const DisplayMapping& map, int32_t ownLength,
                int32_t shownLength, int32_t from, int32_t to) {
  DisplayMapping mapping = map;
  if (scaler == DisplayScaler::kBilinearCorners) {
    mapping = CornersMapping(ownLength, shownLength);
    mapping.Origin += map.Origin;
  }
  AxisTaps taps;
  for (int32_t i = from; i < to; ++i) {
    taps.First.push_back(taps.Index.size());
    const DisplayBlend blend = BlendAt(scaler, mapping, ownLength, i);
    for (int32_t k = 0; k < blend.Count; ++k) {
      taps.Index.push_back(blend.Index[static_cast<size_t>(k)]);
      taps.Weight.push_back(blend.Weight[static_cast<size_t>(k)]);
    }
  }
  taps.First.push_back(taps.Index.size());
  return taps;
}

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

}  // namespace

void StretchOwnFilter(const Bitmap& own, DisplayScaler scaler, const DisplayMapping& x,
                      const DisplayMapping& y, ScreenRect region, Bitmap& shown) {
  region = ClippedTo(region, shown);
  if (own.IsEmpty() || IsEmptyRegion(region))
    return;
  constexpr size_t kChannels = Bitmap::kBytesPerPixel;
  const AxisTaps columns = TapsOf(scaler, x, own.Width(), shown.Width(), region.Left, region.Right);
  const AxisTaps rows = TapsOf(scaler, y, own.Height(), shown.Height(), region.Top, region.Bottom);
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
