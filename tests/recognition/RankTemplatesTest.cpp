#include "recognition/RankTemplates.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallovik {
namespace {

FeatureArray FeaturesOfRow(int32_t r) {
  FeatureArray f{};
  const TemplateRow& row = RankTemplates[static_cast<size_t>(r)];
  std::copy(row.begin(), row.end(), f.begin());
  return f;
}

TEST(RankTemplates, EachRowScores100AgainstItselfAndAtMost63AgainstAnother) {
  int32_t highestCross = std::numeric_limits<int32_t>::min();
  for (int32_t r = 0; r < kRankCount; ++r) {
    RankScoreArray scores{};
    ScoreAgainstTemplates(FeaturesOfRow(r), RankTemplates, kFeatureCount, scores);
    EXPECT_EQ(scores[static_cast<size_t>(r)], 100) << "row " << r;
    for (int32_t other = 0; other < kRankCount; ++other) {
      if (other != r)
        highestCross = std::max(highestCross, scores[static_cast<size_t>(other)]);
    }
    EXPECT_EQ(scores[13], 0);
    EXPECT_EQ(scores[14], 0);
  }
  EXPECT_EQ(highestCross, 63);
}

TEST(RankTemplates, WorkedScores) {
  RankScoreArray scores{};
  ScoreAgainstTemplates(FeaturesOfRow(5), RankTemplates, kFeatureCount, scores);
  EXPECT_EQ(scores[4], 63);  // 63.489...
  ScoreAgainstTemplates(FeaturesOfRow(4), RankTemplates, kFeatureCount, scores);
  EXPECT_EQ(scores[5], 63);
  ScoreAgainstTemplates(FeaturesOfRow(0), RankTemplates, kFeatureCount, scores);
  EXPECT_EQ(scores[6], -61);
}

TEST(RankTemplates, ConstantFeaturesScoreZeroEverywhere) {
  for (int32_t value : {0, 100, 45}) {
    FeatureArray f;
    f.fill(value);
    RankScoreArray scores;
    scores.fill(7);
    ScoreAgainstTemplates(f, RankTemplates, kFeatureCount, scores);
    for (int32_t s : scores)
      EXPECT_EQ(s, 0) << "all " << value;
  }
}

// x = (0, 0, 0, 1) over n = 4: Vx = 3. Against y = (0, 1, 1, 3), Vy = 19 and Num = 7; against
// y = (0, 2, 2, 3), Vy = 19 and Num = 5. Den = round(sqrt(3) x sqrt(19)) = round(7.55) = 8, so
// the quotients are exactly 87.5 and 62.5, which go to the even neighbours 88 and 62.
TEST(RankTemplates, ScoresRoundHalfToEven) {
  TemplateTable table{};
  table[0][1] = 1;
  table[0][2] = 1;
  table[0][3] = 3;
  table[1][1] = 2;
  table[1][2] = 2;
  table[1][3] = 3;
  FeatureArray f{};
  f[3] = 1;
  RankScoreArray scores{};
  ScoreAgainstTemplates(f, table, 4, scores);
  EXPECT_EQ(scores[0], 88);
  EXPECT_EQ(scores[1], 62);
}

TEST(RankTemplates, OutOfRangeCountsAndValuesAreRefused) {
  RankScoreArray scores;
  // n is clipped to the 40 entries of a row, and n of 0 or less compares nothing.
  ScoreAgainstTemplates(FeaturesOfRow(3), RankTemplates, 1000, scores);
  EXPECT_EQ(scores[3], 100);
  for (int32_t n : {0, -5, std::numeric_limits<int32_t>::min()}) {
    scores.fill(7);
    ScoreAgainstTemplates(FeaturesOfRow(3), RankTemplates, n, scores);
    for (int32_t s : scores)
      EXPECT_EQ(s, 0) << "n " << n;
  }
  // Values that are no percentages could overflow the 32-bit sums: nothing is scored.
  FeatureArray f = FeaturesOfRow(3);
  f[7] = std::numeric_limits<int32_t>::max();
  scores.fill(7);
  ScoreAgainstTemplates(f, RankTemplates, kFeatureCount, scores);
  for (int32_t s : scores)
    EXPECT_EQ(s, 0);
  // A template row that is no percentages is not scored; the other rows are.
  RankScoreArray plain{};
  ScoreAgainstTemplates(FeaturesOfRow(2), RankTemplates, kFeatureCount, plain);
  TemplateTable table = RankTemplates;
  table[2][0] = -1;
  ScoreAgainstTemplates(FeaturesOfRow(2), table, kFeatureCount, scores);
  EXPECT_EQ(scores[2], 0);
  EXPECT_EQ(plain[2], 100);
  EXPECT_EQ(scores[7], plain[7]);
}

}  // namespace
}  // namespace tallovik
