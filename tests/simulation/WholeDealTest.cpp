// Whole deals on the simulated desktop, read by the real tracker through the runner: after every
// step of the table the board must read as the expected board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardReadout.h"
#include "recognition/CardPictures.h"
#include "simulation/BuiltInDeal.h"
#include "simulation/GroundTruth.h"
#include "simulation/RandomGame.h"
#include "simulation/TableRunner.h"
#include "support/BuiltInPictures.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

using testing::BuiltInPictures;

// Runs the timeline to the end of each step and compares the board there.
::testing::AssertionResult ReadsAsTheTruth(const Timeline& timeline, int32_t width, int32_t height,
                                           TableLook look = {}) {
  RunnerOptions options;
  options.TableWidth = width;
  options.TableHeight = height;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline, look), options);
  Tracker tracker(runner.Platform(), BuiltInPictures());
  const std::vector<BoardReadout> truth = ExpectedBoards(timeline);
  std::string failure;
  int32_t compared = 0;
  runner.RunFrames(tracker, [&](int32_t i) {
    ++compared;
    const BoardReadout board = ReadBoard(tracker.Board());
    if (!failure.empty() || board == truth[static_cast<size_t>(i)])
      return;
    const TableState& t = timeline[static_cast<size_t>(i)].Table;
    failure = "step " + std::to_string(i) + " at " +
              std::to_string(timeline[static_cast<size_t>(i)].AtMs) + " ms (hand " +
              CardNames(t.Hand) + "; left " + CardNames(t.LeftPlay) + "; right " +
              CardNames(t.RightPlay) + ")\n  board " + BoardReadoutText(board) + "\n  truth " +
              BoardReadoutText(truth[static_cast<size_t>(i)]);
  });
  if (!failure.empty())
    return ::testing::AssertionFailure() << failure;
  // Nearly every step is long enough to stop in.
  if (compared < runner.FrameCount() * 9 / 10) {
    return ::testing::AssertionFailure()
           << "compared only " << compared << " of " << runner.FrameCount() << " steps";
  }
  return ::testing::AssertionSuccess();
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

}  // namespace
}  // namespace tallovik
