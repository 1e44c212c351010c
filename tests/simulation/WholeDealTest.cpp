// Whole deals on the simulated desktop, read by the real tracker through the runner: after every
// step of the table the board must read as the expected board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "recognition/CardPictures.h"
#include "simulation/BuiltInDeal.h"
#include "simulation/GroundTruth.h"
#include "simulation/RandomGame.h"
#include "simulation/TableGeometry.h"
#include "simulation/TableRunner.h"
#include "support/BuiltInPictures.h"
#include "support/StepAsserts.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

using testing::BuiltInPictures;

// Runs the timeline and compares the board at the end of each step.
::testing::AssertionResult ReadsAsTheTruth(const Timeline& timeline, int32_t width, int32_t height,
                                           TableLook look = {}) {
  RunnerOptions options;
  options.TableWidth = width;
  options.TableHeight = height;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline, look), options);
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

}  // namespace
}  // namespace tallovik
