#pragma once

#include <array>
#include <cstdint>

namespace tallovik {

// Kinds are numbered 1..15 (A, 2, ..., 10, J, Q, K, small joker, big joker) and indexed by
// kind - 1 everywhere.
inline constexpr int32_t kKindCount = 15;
inline constexpr int32_t kRankCount = 13;
inline constexpr int32_t kSmallJokerKind = 14;
inline constexpr int32_t kBigJokerKind = 15;
inline constexpr int32_t kFeatureCount = 40;

// Per-kind counts of the last recognised batch; entries 15..19 are never read and stay 0.
using RankCountArray = std::array<int32_t, 20>;
using FeatureArray = std::array<int32_t, kFeatureCount>;
// Entry r (0..12) scores template row r; entries 13 and 14 stay 0.
using RankScoreArray = std::array<int32_t, 15>;
using TemplateRow = std::array<int32_t, kFeatureCount>;
using TemplateTable = std::array<TemplateRow, kRankCount>;

// The recognition's working values. One of these lives in the tracker for the whole run.
struct RecognitionScratch {
  RankCountArray RankCounts{};
  FeatureArray FeatureVector{};
  RankScoreArray RankScores{};

  friend bool operator==(const RecognitionScratch&, const RecognitionScratch&) = default;
};

}  // namespace tallovik
