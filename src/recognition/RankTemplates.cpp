#include "recognition/RankTemplates.h"

#include <algorithm>
#include <cmath>

namespace tallovik {

// Taken from the client's own rank glyphs. Each row: 10 runs from the left, 10 from the right,
// 10 from the top, 10 from the bottom, in percent of the glyph's ink box.
// clang-format off
const TemplateTable RankTemplates = {{
    // A
    {45, 40, 35, 28, 25, 18, 13, 7, 0, 0,
     45, 38, 32, 28, 22, 18, 13, 8, 0, 0,
     75, 60, 38, 23, 0, 12, 28, 48, 68, 82,
     0, 0, 23, 32, 32, 32, 32, 0, 0, 0},
    // 2
    {0, 0, 78, 62, 42, 22, 5, 0, 0, 0,
     0, 0, 0, 5, 22, 42, 37, 0, 0, 0,
     5, 0, 0, 0, 0, 0, 0, 0, 0, 5,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // 3
    {0, 0, 47, 27, 13, 82, 82, 0, 0, 10,
     0, 0, 17, 37, 0, 0, 0, 0, 0, 7,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     10, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    // 4
    {55, 40, 23, 10, 0, 0, 65, 65, 47, 43,
     15, 15, 15, 15, 0, 0, 15, 15, 5, 5,
     40, 32, 25, 20, 12, 5, 0, 0, 45, 45,
     40, 40, 40, 40, 0, 0, 0, 0, 0, 40},
    // 5
    {0, 0, 0, 0, 25, 82, 0, 0, 0, 10,
     0, 78, 78, 7, 0, 0, 0, 0, 0, 7,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     10, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    // 6
    {27, 8, 0, 0, 0, 0, 0, 0, 0, 10,
     7, 57, 77, 7, 0, 0, 0, 0, 0, 7,
     18, 13, 7, 3, 0, 0, 0, 0, 0, 40,
     10, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    // 7
    {0, 0, 67, 53, 45, 38, 32, 22, 22, 22,
     0, 0, 10, 22, 30, 40, 45, 55, 55, 55,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     77, 77, 0, 0, 17, 38, 50, 60, 70, 77},
    // 8
    {0, 0, 0, 0, 2, 0, 0, 0, 0, 10,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 7,
     5, 0, 0, 0, 0, 0, 0, 0, 0, 5,
     10, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    // 9
    {0, 0, 0, 0, 0, 32, 77, 57, 10, 10,
     0, 0, 0, 0, 0, 0, 0, 7, 25, 35,
     5, 0, 0, 0, 0, 0, 0, 0, 0, 5,
     45, 0, 0, 0, 0, 0, 7, 13, 18, 25},
    // 10
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 5,
     0, 33, 70, 3, 0, 0, 0, 0, 0, 5,
     0, 33, 72, 7, 0, 0, 0, 0, 0, 10},
    // J
    {30, 60, 60, 60, 60, 60, 0, 0, 5, 13,
     0, 17, 17, 17, 17, 17, 17, 17, 23, 32,
     63, 63, 53, 0, 0, 0, 0, 0, 0, 0,
     12, 3, 0, 0, 0, 0, 3, 13, 88, 88},
    // Q
    {0, 0, 0, 0, 0, 0, 0, 23, 70, 82,
     0, 0, 0, 0, 0, 0, 0, 7, 0, 0,
     5, 0, 0, 0, 0, 0, 0, 0, 0, 5,
     27, 22, 22, 22, 22, 20, 15, 10, 0, 0},
    // K
    {0, 8, 8, 8, 8, 8, 8, 8, 0, 0,
     0, 20, 35, 52, 53, 38, 23, 8, 0, 0,
     0, 0, 0, 10, 25, 18, 0, 0, 0, 0,
     0, 0, 0, 15, 38, 32, 0, 0, 0, 0},
}};
// clang-format on

namespace {

// Feature and template values are percentages. Within 0..100 and 40 entries no sum or product
// below leaves signed 32 bits (the largest, Num x 100, stays within +-1,600,000,000); a value
// outside that range could overflow them, so such a row is not scored.
constexpr int32_t kMaxValue = 100;

bool AllPercentages(const int32_t* values, int32_t n) {
  return std::all_of(values, values + n, [](int32_t v) { return v >= 0 && v <= kMaxValue; });
}

int32_t ScoreRow(const int32_t* x, const int32_t* y, int32_t n) {
  int32_t sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int32_t i = 0; i < n; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    syy += y[i] * y[i];
    sxy += x[i] * y[i];
  }
  const int32_t num = n * sxy - sx * sy;
  const int32_t vx = n * sxx - sx * sx;
  const int32_t vy = n * syy - sy * sy;
  // The two roots are taken apart so the product vx x vy is never formed in integers.
  double den =
      std::nearbyint(std::sqrt(static_cast<double>(vx)) * std::sqrt(static_cast<double>(vy)));
  if (den == 0.0)
    den = 1.0;  // a constant vector: num is 0 too, and the score is 0
  return static_cast<int32_t>(std::lrint(static_cast<double>(num * 100) / den));
}

}  // namespace

void ScoreAgainstTemplates(const FeatureArray& features, const TemplateTable& templates, int32_t n,
                           RankScoreArray& rankScores) {
  rankScores.fill(0);
  // Clipped: at most the 40 entries a row has; none when n is 0 or less (every score stays 0).
  n = std::clamp(n, int32_t{0}, kFeatureCount);
  if (!AllPercentages(features.data(), n))
    return;  // refused: not a glyph's features
  for (int32_t r = 0; r < kRankCount; ++r) {
    const TemplateRow& row = templates[static_cast<size_t>(r)];
    if (!AllPercentages(row.data(), n))
      continue;  // refused row: its score stays 0
    rankScores[static_cast<size_t>(r)] = ScoreRow(features.data(), row.data(), n);
  }
}

}  // namespace tallovik
