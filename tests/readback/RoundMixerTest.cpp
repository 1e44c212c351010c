#include "readback/RoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tallovik {
namespace {

// A round that moves each value a fixed part of the way to where it settles: 10 % for the even
// values, 40 % for the odd ones (the slow pixels beside a clamped edge settle at such rates).
std::vector<float> Round(const std::vector<float>& tried, const std::vector<float>& settled) {
  std::vector<float> solved(tried.size());
  for (size_t i = 0; i < tried.size(); ++i) {
    const float rate = i % 2 == 0 ? 0.1F : 0.4F;
    solved[i] = tried[i] + rate * (settled[i] - tried[i]);
  }
  return solved;
}

float LargestChange(const std::vector<float>& a, const std::vector<float>& b) {
  float largest = 0.0F;
  for (size_t i = 0; i < a.size(); ++i)
    largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// Rounds from 0 towards `settled` until no value changes by half a level: how many it took, and
// where they ended.
int32_t RoundsToSettle(const std::vector<float>& settled, const std::vector<float>& open,
                       const MeasuredRuns& measured, bool mixed, std::vector<float>& end) {
  RoundMixer mixer;
  mixer.Restart();
  std::vector<float> tried(settled.size(), 0.0F);
  for (int32_t round = 1; round <= 200; ++round) {
    std::vector<float> solved = Round(tried, settled);
    if (LargestChange(solved, tried) < 0.5F) {
      end = solved;
      return round;
    }
    if (mixed)
      mixer.Mix(tried, solved, open, measured);
    tried = solved;
  }
  end = tried;
  return 200;
}

TEST(RoundMixer, MixedRoundsSettleInAFractionOfTheRoundsAtTheSamePlace) {
  std::vector<float> settled(48);
  for (size_t i = 0; i < settled.size(); ++i)
    settled[i] = 20.0F + 4.0F * static_cast<float>(i);
  const std::vector<float> open(settled.size(), 1.0F);
  const MeasuredRuns all{0, 16, 16, 3};
  std::vector<float> plainEnd;
  std::vector<float> mixedEnd;
  const int32_t plain = RoundsToSettle(settled, open, all, false, plainEnd);
  const int32_t mixed = RoundsToSettle(settled, open, all, true, mixedEnd);
  EXPECT_GE(plain, 30);
  EXPECT_LE(mixed, 6);
  EXPECT_LT(LargestChange(mixedEnd, settled), 0.5F);
  EXPECT_LT(LargestChange(mixedEnd, settled), LargestChange(plainEnd, settled));
}

TEST(RoundMixer, LeavesPinnedValuesAndThoseBeyondTheMeasuredRunsAsSolved) {
  std::vector<float> settled(32, 200.0F);
  std::vector<float> open(settled.size(), 1.0F);
  open[2] = 0.0F;  // pinned
  open[3] = 0.0F;
  // Runs of 8 values from 0, every 16: values 8..15 and 24..31 lie beyond them.
  const MeasuredRuns measured{0, 16, 8, 2};
  RoundMixer mixer;
  mixer.Restart();
  std::vector<float> tried(settled.size(), 0.0F);
  for (int32_t round = 0; round < 4; ++round) {
    std::vector<float> solved = Round(tried, settled);
    const std::vector<float> unmixed = solved;
    mixer.Mix(tried, solved, open, measured);
    for (const size_t i : {size_t{2}, size_t{3}, size_t{8}, size_t{15}, size_t{24}, size_t{31}})
      EXPECT_EQ(solved[i], unmixed[i]) << "round " << round << ", value " << i;
    if (round >= 1) {
      EXPECT_NE(solved[0], unmixed[0]) << "round " << round;
    }
    tried = solved;
  }
}

TEST(RoundMixer, RoundsOfAnotherPictureOrRunsBeyondItAreNotMixed) {
  RoundMixer mixer;
  mixer.Restart();
  const std::vector<float> tried(8, 0.0F);
  const std::vector<float> open(8, 1.0F);
  std::vector<float> solved(8, 10.0F);
  mixer.Mix(tried, solved, open, MeasuredRuns{0, 8, 8, 2});  // a second run past the end
  mixer.Mix(std::vector<float>(4, 0.0F), solved, open, MeasuredRuns{0, 8, 8, 1});
  mixer.Mix(tried, solved, std::vector<float>(3, 1.0F), MeasuredRuns{0, 8, 8, 1});
  EXPECT_EQ(solved, std::vector<float>(8, 10.0F));
}

}  // namespace
}  // namespace tallovik
