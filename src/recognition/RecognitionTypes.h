#pragma once

#include <array>
#include <cstdint>

#include "cards/Kinds.h"

namespace tallovik {

// Recognition reports kind numbers 1..15 and counts them by kind index (cards/Kinds.h).
inline constexpr int32_t kFeatureCount = 40;

using FeatureArray = std::array<int32_t, kFeatureCount>;
// Entry r (0..12) scores template row r; entries 13 and 14 stay 0.
using RankScoreArray = std::array<int32_t, kKindCount>;
using TemplateRow = std::array<int32_t, kFeatureCount>;
using TemplateTable = std::array<TemplateRow, kRankCount>;

// The recognition's working values. One of these lives in the tracker for the whole run.
struct RecognitionScratch {
  KindCounts RankCounts{};  // per kind of the last recognised batch
  FeatureArray FeatureVector{};
  RankScoreArray RankScores{};

  friend bool operator==(const RecognitionScratch&, const RecognitionScratch&) = default;
};

}  // namespace tallovik
