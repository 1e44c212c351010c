/*
 * Turns text art into one-bit ink masks, resizes them and paints them in a single colour. A design
 * is cropped to its ink first, so the size later asked of the scaler measures the shape and not
 * its blank margin. The functions share no state: each mask is built whole and returned, and an
 * empty one passes through scaling and stamping without effect.
 */
#include "simulation/table/InkMask.h"

#include <algorithm>

namespace tallovik {
namespace {

// Each target pixel is sampled on an 8 x 8 grid of points.
constexpr int32_t kSamples = 8;

}  // namespace

InkMask InkBoxOfDesign(std::span<const std::string_view> rows) {
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      if (rows[y][x] != '#')
        continue;
      minX = std::min(minX, static_cast<int32_t>(x));
      maxX = std::max(maxX, static_cast<int32_t>(x));
      minY = std::min(minY, static_cast<int32_t>(y));
      maxY = std::max(maxY, static_cast<int32_t>(y));
    }
  }
  InkMask mask;
  // No ink leaves maxX at -1, and the mask stays 0 x 0.
  if (maxX < 0)
    return mask;
  // Both bounds are inclusive: ink in columns 2 to 6 gives a width of 5.
  mask.Width = maxX - minX + 1;
  mask.Height = maxY - minY + 1;
  mask.Ink.assign(static_cast<size_t>(mask.Width) * static_cast<size_t>(mask.Height), 0);
  for (int32_t y = 0; y < mask.Height; ++y) {
    const std::string_view row = rows[static_cast<size_t>(minY + y)];
    for (int32_t x = 0; x < mask.Width; ++x) {
      const size_t column = static_cast<size_t>(minX + x);
      // Rows may differ in length, and the box can reach past the end of a short one.
      if (column < row.size() && row[column] == '#') {
        mask.Ink[static_cast<size_t>(y * mask.Width + x)] = 1;
      }
    }
  }
  return mask;
}

InkMask ScaleMask(const InkMask& mask, int32_t width, int32_t height) {
  InkMask scaled;
  // Also keeps zero out of the divisors below.
  if (mask.Width <= 0 || mask.Height <= 0 || width <= 0 || height <= 0)
    return scaled;
  scaled.Width = width;
  scaled.Height = height;
  scaled.Ink.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Coverage of every target pixel, in samples (0 .. 64).
  std::vector<int32_t> coverage(scaled.Ink.size(), 0);
  const int64_t grid = kSamples;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      int32_t hits = 0;
      for (int64_t sy = 0; sy < grid; ++sy) {
        // The sample's place in the source: ((y + (sy + 0.5) / grid) / height) * source height.
        const int64_t sourceY = ((y * grid + sy) * 2 + 1) * mask.Height / (2 * grid * height);
        for (int64_t sx = 0; sx < grid; ++sx) {
          // Scaling 9 columns to 4, the last sample (x = 3, sx = 7) gives 63 * 9 / 64 = 8, still
          // inside the source.
          const int64_t sourceX = ((x * grid + sx) * 2 + 1) * mask.Width / (2 * grid * width);
          if (mask.At(static_cast<int32_t>(sourceX), static_cast<int32_t>(sourceY)))
            ++hits;
        }
      }
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      coverage[i] = hits;
      // 32 of the 64 samples are enough.
      scaled.Ink[i] = hits * 2 >= kSamples * kSamples ? 1 : 0;
    }
  }
  // Leaves a line alone if it has ink or no coverage at all; on a tie the first pixel wins.
  auto keepBest = [&](auto indexOf, int32_t count) {
    size_t best = 0;
    int32_t bestHits = 0;
    for (int32_t k = 0; k < count; ++k) {
      const size_t i = indexOf(k);
      if (scaled.Ink[i] != 0)
        return;
      if (coverage[i] > bestHits) {
        bestHits = coverage[i];
        best = i;
      }
    }
    if (bestHits > 0)
      scaled.Ink[best] = 1;
  };
  for (int32_t y = 0; y < height; ++y) {
    keepBest([&](int32_t x) { return static_cast<size_t>(y * width + x); }, width);
  }
  // Runs after the rows, so a pixel restored there already counts as its column's ink.
  for (int32_t x = 0; x < width; ++x) {
    keepBest([&](int32_t y) { return static_cast<size_t>(y * width + x); }, height);
  }
  return scaled;
}

void StampMask(Bitmap& bitmap, const InkMask& mask, int32_t x, int32_t y, Rgb color) {
  for (int32_t my = 0; my < mask.Height; ++my) {
    for (int32_t mx = 0; mx < mask.Width; ++mx) {
      // Paper pixels are skipped, so what lies under them stays visible.
      if (mask.At(mx, my))
        bitmap.SetPixel(x + mx, y + my, color);
    }
  }
}

}  // namespace tallovik
