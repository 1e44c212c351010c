// Whole deals on the simulated desktop, read by the real tracker through the runner: after every
// step of the table the board must read as the expected board.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/TableRunner.h"
#include "support/BuiltInPictures.h"
#include "support/StepAsserts.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

using testing::BuiltInPictures;

// Runs the timeline to the end of each step and compares the board there.
// `setup` may move the table or schedule faults before the run.
::testing::AssertionResult ReadsAsTheTruth(const Timeline& timeline, int32_t width, int32_t height,
                                           TableLook look = {}, ScaleRatio scale = {},
                                           const std::function<void(TableRunner&)>& setup = nullptr,
                                           std::pair<int32_t, int32_t> screen = {0, 0}) {
  RunnerOptions options;
  options.TableWidth = width;
  options.TableHeight = height;
  options.TableScale = scale;
  if (!IsIdentityScale(scale)) {
    // A 4K monitor, as large displays are the ones that run at high scales.
    options.ScreenWidth = 3840;
    options.ScreenHeight = 2160;
  }
  if (screen.first > 0) {
    options.ScreenWidth = screen.first;
    options.ScreenHeight = screen.second;
  }
  TableRunner runner(std::make_unique<ScriptedTable>(timeline, look), options);
  if (setup)
    setup(runner);
  Tracker tracker(runner.Platform(), BuiltInPictures());
  // Nearly every step is long enough to stop in.
  return testing::ReadsAsExpected(runner, tracker, tracker.Board(), timeline,
                                  ExpectedBoards(timeline, MakeTableGeometry(width, height), look),
                                  90);
}

TEST(WholeDeal, BuiltInDealReadsAsTheTruthAtEverySize) {
  const Timeline timeline = BuiltInDeal().Steps;
  EXPECT_TRUE(ReadsAsTheTruth(timeline, 701, 601));
  EXPECT_TRUE(ReadsAsTheTruth(timeline, 800, 700));
  EXPECT_TRUE(ReadsAsTheTruth(timeline, 899, 799));
  // Bombs and the joker pair laid like any play take the regular reading path.
  EXPECT_TRUE(ReadsAsTheTruth(timeline, 800, 700, TableLook{.GlareBombs = false}));
}

TEST(WholeDeal, RandomGamesReadAsTheTruth) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_TRUE(ReadsAsTheTruth(JoinDeals(RandomDeals(seed, 2)), 800, 700));
  }
}

// A display above 100 % shows the table stretched; the counter reads it in the table's own
// pixels. Odd ratios put the band edges between physical pixels. Every ratio plays the built-in
// deal and a random game of two deals, at the three table sizes in turn. One case per ratio and
// game: a stretched deal costs several seconds.
class ScaledDisplay : public ::testing::TestWithParam<int32_t> {
 protected:
  std::pair<int32_t, int32_t> TableSize() const {
    const std::pair<int32_t, int32_t> sizes[] = {{701, 601}, {800, 700}, {899, 799}};
    return sizes[static_cast<size_t>(GetParam()) % 3];
  }
  // The seed of the random game; 125 % and 150 % keep the games they were first read with.
  uint64_t GameSeed() const {
    return GetParam() == 125 ? 21u : GetParam() == 150 ? 22u : static_cast<uint64_t>(GetParam());
  }
};

TEST_P(ScaledDisplay, BuiltInDealReadsAsTheTruth) {
  const auto [width, height] = TableSize();
  EXPECT_TRUE(ReadsAsTheTruth(BuiltInDeal().Steps, width, height, {}, ScaleFromPercent(GetParam())))
      << width << " x " << height;
}

TEST_P(ScaledDisplay, RandomGameReadsAsAt100Percent) {
  // The game at 100 % and stretched: both read to the expected board after every step, so to
  // the same boards.
  const auto [width, height] = TableSize();
  const Timeline game = JoinDeals(RandomDeals(GameSeed(), 2));
  EXPECT_TRUE(ReadsAsTheTruth(game, width, height)) << width << " x " << height << " at 100 %";
  EXPECT_TRUE(ReadsAsTheTruth(game, width, height, {}, ScaleFromPercent(GetParam())))
      << width << " x " << height;
}

INSTANTIATE_TEST_SUITE_P(Percent, ScaledDisplay, ::testing::Values(115, 125, 150, 175, 200, 250),
                         [](const ::testing::TestParamInfo<int32_t>& percent) {
                           return std::to_string(percent.param);
                         });

TEST(WholeDeal, ReadsOnWhenTheWindowGoesToAMonitorOfAnotherScale) {
  // Dragged from a 100 % monitor to a 150 % one after the hand is counted, then to a 125 % one:
  // the play tick asks for the scale afresh every time, like the rectangle.
  const Timeline timeline = BuiltInDeal().Steps;
  EXPECT_TRUE(ReadsAsTheTruth(
      timeline, 800, 700, {}, {},
      [&](TableRunner& runner) {
        runner.At(timeline[6].AtMs + 40, [&runner] { runner.SetTableScale(ScaleRatio{3, 2}); });
        runner.At(timeline[12].AtMs + 40, [&runner] { runner.SetTableScale(ScaleRatio{5, 4}); });
      },
      {3840, 2160}));
}

TEST(WholeDeal, ReadsATableOnAMonitorAtNegativeCoordinates) {
  // A 1366 x 768 primary screen (probe point (583, 384)) and a monitor left of it; the table at
  // 150 % stands across both, its corner at (-300, -400).
  EXPECT_TRUE(ReadsAsTheTruth(BuiltInDeal().Steps, 800, 700, {}, ScaleRatio{3, 2},
                              [](TableRunner& runner) {
                                runner.Desktop().AddMonitor({-1920, -1080, 0, 1080});
                                runner.Desktop().AddMonitor({0, -1080, 1366, 0});
                                runner.MoveTable(-300, -400);
                              },
                              {1366, 768}));
}

}  // namespace
}  // namespace tallovik
