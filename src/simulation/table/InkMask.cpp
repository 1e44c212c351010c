#include "simulation/table/InkMask.h"

#include <algorithm>
#include <utility>

namespace tallovik {
namespace {

// Each target pixel is sampled on an 8 x 8 grid of points.
constexpr int32_t kSamples = 8;

// The source pixel under sample `sample` (0 .. kSamples - 1) of target pixel `target` along one
// axis: the sample sits at (target + (sample + 0.5) / kSamples) / targetLength of the way across.
int64_t SourceAt(int32_t target, int64_t sample, int32_t sourceLength, int32_t targetLength) {
  const int64_t grid = kSamples;
  return ((target * grid + sample) * 2 + 1) * sourceLength / (2 * grid * targetLength);
}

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
  if (mask.Width <= 0 || mask.Height <= 0 || width <= 0 || height <= 0)
    return scaled;
  scaled.Width = width;
  scaled.Height = height;
  scaled.Ink.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  auto targetIndex = [&](int32_t x, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  };
  // Calls visit(source index) for every sample of target pixel (x, y) that falls on ink.
  auto forInkSamples = [&](int32_t x, int32_t y, auto visit) {
    for (int64_t sy = 0; sy < kSamples; ++sy) {
      const int64_t sourceY = SourceAt(y, sy, mask.Height, height);
      for (int64_t sx = 0; sx < kSamples; ++sx) {
        const int64_t sourceX = SourceAt(x, sx, mask.Width, width);
        if (mask.At(static_cast<int32_t>(sourceX), static_cast<int32_t>(sourceY)))
          visit(static_cast<size_t>(sourceY * mask.Width + sourceX));
      }
    }
  };
  // Coverage of every target pixel, in samples (0 .. 64).
  std::vector<int32_t> coverage(scaled.Ink.size(), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      int32_t hits = 0;
      forInkSamples(x, y, [&](size_t) { ++hits; });
      const size_t i = targetIndex(x, y);
      coverage[i] = hits;
      scaled.Ink[i] = hits * 2 >= kSamples * kSamples ? 1 : 0;
    }
  }
  // The source ink that some inked target pixel shows.
  std::vector<uint8_t> shown(mask.Ink.size(), 0);
  auto show = [&](int32_t x, int32_t y) {
    forInkSamples(x, y, [&](size_t source) { shown[source] = 1; });
  };
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (scaled.Ink[targetIndex(x, y)] != 0)
        show(x, y);
    }
  }
  // A line without ink whose source area holds ink shown nowhere else (a thin stroke that fell
  // between the pixels) keeps its most covered pixel. A line that only grazes a stroke drawn
  // beside it stays paper: inking one pixel of it would put a lone spur into the gap.
  auto keepBest = [&](auto pointOf, int32_t count) {
    int32_t best = -1;
    int32_t bestHits = 0;
    bool lost = false;
    for (int32_t k = 0; k < count; ++k) {
      const auto [x, y] = pointOf(k);
      const size_t i = targetIndex(x, y);
      if (scaled.Ink[i] != 0)
        return;
      if (coverage[i] > bestHits) {
        bestHits = coverage[i];
        best = k;
      }
      forInkSamples(x, y, [&](size_t source) { lost = lost || shown[source] == 0; });
    }
    if (best < 0 || !lost)
      return;
    const auto [x, y] = pointOf(best);
    scaled.Ink[targetIndex(x, y)] = 1;
    show(x, y);
  };
  for (int32_t y = 0; y < height; ++y) {
    keepBest([&](int32_t x) { return std::pair{x, y}; }, width);
  }
  for (int32_t x = 0; x < width; ++x) {
    keepBest([&](int32_t y) { return std::pair{x, y}; }, height);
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
