#include "platform/sim/DisplayStretch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "display/DisplayBlend.h"
#include "display/LineArithmetic.h"
#include "display/VectorWidth.h"
#include "platform/sim/Stretch.h"

namespace tallovik {
namespace {

uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// ToByte of every value, in blocks of kLineBlock without a branch (which the compiler vectorises):
// the same bytes.
[[gnu::always_inline]] inline void ToBytes(const double* __restrict values,
                                           uint8_t* __restrict bytes, size_t count) {
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    int32_t levels[kLineBlock];
    for (size_t j = 0; j < kLineBlock; ++j) {
      const double rounded = std::nearbyint(values[i + j]);
      levels[j] = static_cast<int32_t>(std::min(std::max(rounded, 0.0), 255.0));
    }
    for (size_t j = 0; j < kLineBlock; ++j)
      bytes[i + j] = static_cast<uint8_t>(levels[j]);
  }
  for (; i < count; ++i)
    bytes[i] = ToByte(values[i]);
}

}  // namespace

void StretchForDisplay(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler,
                       int32_t targetWidth, int32_t targetHeight, Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || targetWidth <= 0 || targetHeight <= 0) {
    target.Reset(0, 0);
    return;
  }
  Bitmap result(targetWidth, targetHeight);
  StretchRegionForDisplay(source, s, scaler, 0, 0, targetWidth, targetHeight, result);
  target = std::move(result);
}

namespace {

// The region of StretchRegionForDisplay for every scaler but bilinear; always inlined, so that
// the wide-vector copy below runs its line arithmetic in wide vectors.
[[gnu::always_inline]] inline void StretchRegionLines(const Bitmap& source, ScaleRatio s,
                                                      DisplayScaler scaler, int32_t left,
                                                      int32_t top, int32_t right, int32_t bottom,
                                                      Bitmap& target) {
  if (!ClipRegionTo(target, left, top, right, bottom))
    return;
  constexpr size_t kChannels = Bitmap::kBytesPerPixel;
  const size_t width = static_cast<size_t>(right - left);
  std::vector<DisplayBlend> columns(width);
  for (size_t x = 0; x < width; ++x)
    columns[x] = BlendAt(scaler, s, source.Width(), target.Width(), left + static_cast<int64_t>(x));
  // Across first, for the source rows the region's rows blend, then down.
  std::vector<DisplayBlend> rows(static_cast<size_t>(bottom - top));
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = BlendAt(scaler, s, source.Height(), target.Height(), top + static_cast<int64_t>(y));
  // The across blends of the source rows, made as the target rows first need them and kept for
  // the next few rows: a target row blends at most kMaxTaps neighbouring source rows, and the
  // rows it blends only move down. (A whole region's blends at once would be tens of megabytes.)
  constexpr size_t kKeptRows = 32;
  static_assert(kKeptRows >= DisplayBlend::kMaxTaps);
  const size_t line = width * kChannels;
  std::vector<double> kept(kKeptRows * line);
  std::array<int32_t, kKeptRows> keptRow;
  keptRow.fill(-1);
  // Each sum starts from 0 and adds the taps in order, in a register.
  const auto acrossRow = [&](int32_t y) -> const double* {
    const size_t slot = static_cast<size_t>(y) % kKeptRows;
    double* out = kept.data() + slot * line;
    if (keptRow[slot] == y)
      return out;
    keptRow[slot] = y;
    const uint8_t* in = source.Row(y);
    for (size_t x = 0; x < width; ++x, out += kChannels) {
      const DisplayBlend& blend = columns[x];
      double blue = 0.0;
      double green = 0.0;
      double red = 0.0;
      for (size_t k = 0; k < static_cast<size_t>(blend.Count); ++k) {
        const uint8_t* p = in + static_cast<size_t>(blend.Index[k]) * kChannels;
        const double weight = blend.Weight[k];
        blue += weight * p[0];
        green += weight * p[1];
        red += weight * p[2];
      }
      out[0] = blue;
      out[1] = green;
      out[2] = red;
    }
    return kept.data() + slot * line;
  };
  // Down, a whole line at a time in blocks of eight, which the compiler turns into vector
  // instructions: the first tap's products, then each further tap's added, in order.
  std::vector<double> sum(line);
  for (size_t y = 0; y < rows.size(); ++y) {
    const DisplayBlend& blend = rows[y];
    if (blend.Count == 0)
      std::fill(sum.begin(), sum.end(), 0.0);
    for (size_t k = 0; k < static_cast<size_t>(blend.Count); ++k) {
      const double* in = acrossRow(blend.Index[k]);
      if (k == 0)
        ScaleLine(sum.data(), in, blend.Weight[k], line);
      else
        AddScaledLine(sum.data(), in, blend.Weight[k], line);
    }
    uint8_t* out =
        target.Row(top + static_cast<int32_t>(y)) + static_cast<size_t>(left) * kChannels;
    ToBytes(sum.data(), out, line);
  }
}

TALLOVIK_WIDE_VECTORS void StretchRegionWide(const Bitmap& source, ScaleRatio s,
                                             DisplayScaler scaler, int32_t left, int32_t top,
                                             int32_t right, int32_t bottom, Bitmap& target) {
  StretchRegionLines(source, s, scaler, left, top, right, bottom, target);
}

}  // namespace

void StretchRegionForDisplay(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler,
                             int32_t left, int32_t top, int32_t right, int32_t bottom,
                             Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  if (source.IsEmpty() || !IsUsableScale(s) || target.IsEmpty())
    return;
  if (scaler == DisplayScaler::kBilinear) {
    StretchBilinearRegion(source, s, left, top, right, bottom, target);
    return;
  }
  if (WidestVectors() == VectorWidth::kWide)
    StretchRegionWide(source, s, scaler, left, top, right, bottom, target);
  else
    StretchRegionLines(source, s, scaler, left, top, right, bottom, target);
}

Bitmap ShowMapped(const Bitmap& window, DisplayScaler scaler, const DisplayMapping& across,
                  const DisplayMapping& down, int32_t shownWidth, int32_t shownHeight) {
  Bitmap shown(shownWidth, shownHeight);
  if (window.IsEmpty() || shown.IsEmpty() || !IsUsableMapping(across) || !IsUsableMapping(down))
    return Bitmap{};
  for (int32_t y = 0; y < shownHeight; ++y) {
    const DisplayBlend rows = BlendAt(scaler, down, window.Height(), y);
    for (int32_t x = 0; x < shownWidth; ++x) {
      const DisplayBlend columns = BlendAt(scaler, across, window.Width(), x);
      double sum[3] = {0.0, 0.0, 0.0};
      for (int32_t j = 0; j < rows.Count; ++j) {
        const uint8_t* row = window.Row(rows.Index[static_cast<size_t>(j)]);
        for (int32_t i = 0; i < columns.Count; ++i) {
          const double weight =
              rows.Weight[static_cast<size_t>(j)] * columns.Weight[static_cast<size_t>(i)];
          for (size_t c = 0; c < 3; ++c)
            sum[c] +=
                weight * row[3 * static_cast<size_t>(columns.Index[static_cast<size_t>(i)]) + c];
        }
      }
      for (size_t c = 0; c < 3; ++c) {
        shown.Row(y)[3 * static_cast<size_t>(x) + c] =
            static_cast<uint8_t>(std::clamp(std::nearbyint(sum[c]), 0.0, 255.0));
      }
    }
  }
  return shown;
}

}  // namespace tallovik
