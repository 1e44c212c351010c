#include "simulation/runner/BoardWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/TableRunner.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// The boards a correct counter passes through, each once: the expected board of every step,
// runs of equal boards and the start board left out.
std::vector<BoardReadout> DistinctBoards(const Timeline& timeline) {
  std::vector<BoardReadout> boards;
  BoardReadout last = FullBoard();
  for (const BoardReadout& board : ExpectedBoards(timeline)) {
    if (board != last)
      boards.push_back(board);
    last = board;
  }
  return boards;
}

TEST(BoardWatch, ReportsEveryChangeOfARealGameOnceWhenTheTickMakesIt) {
  const Timeline timeline = BuiltInDeal().Steps;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline));
  const CardPictures pictures = MakeCardPictures();
  Tracker tracker(runner.Platform(), pictures);
  std::vector<BoardChange> changes;
  BoardWatch watch(tracker, tracker.Board(), runner.Clock(),
                   [&](const BoardChange& change) { changes.push_back(change); });
  runner.RunFrames(watch, [](int32_t) {});

  std::vector<BoardReadout> seen;
  BoardReadout last = FullBoard();
  int64_t lastMs = 0;
  for (const BoardChange& change : changes) {
    EXPECT_EQ(change.Before, last) << "at " << change.AtMs << " ms";
    EXPECT_GT(change.AtMs, lastMs);
    seen.push_back(change.After);
    last = change.After;
    lastMs = change.AtMs;
  }
  EXPECT_EQ(seen, DistinctBoards(timeline));
  EXPECT_EQ(watch.ChangeCount(), static_cast<int32_t>(changes.size()));
  EXPECT_EQ(watch.Board(), ReadBoard(tracker.Board()));

  // Reported when the tick returned: the hand is counted while its step is shown (before the
  // landlord's cards are raised), and the time is the one of a tick's end.
  ASSERT_FALSE(changes.empty());
  const int32_t handStep = StepAt(timeline, changes[0].AtMs);
  ASSERT_GE(handStep, 0);
  EXPECT_EQ(timeline[static_cast<size_t>(handStep)].Table.Hand.size(), 17u);
  bool endsATick = false;
  for (const TickRecord& tick : runner.Ticks())
    endsATick = endsATick || tick.EndMs == changes[0].AtMs;
  EXPECT_TRUE(endsATick);
}

}  // namespace
}  // namespace tallovik
