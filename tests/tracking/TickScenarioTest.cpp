// Whole deals on the simulated desktop, read by the real ticks in virtual time, one scenario per
// reading path or fault: after every step of the table the board must read as a correct counter's
// board (the simulator's ground truth), or as the scenario says when a fault hides the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardReadout.h"
#include "recognition/CardPictures.h"
#include "simulation/game/TimelineBuilder.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableFeed.h"
#include "support/BuiltInPictures.h"
#include "support/StepAsserts.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

using testing::BuiltInPictures;

// A counter on a simulated desktop whose table window shows `timeline`.
struct Table {
  explicit Table(const Timeline& timeline, TableLook look = {})
      : steps(timeline),
        runner(std::make_unique<ScriptedTable>(timeline, look)),
        tracker(runner.Platform(), BuiltInPictures()) {}

  std::string Board() const { return BoardReadoutText(ReadBoard(tracker.Board())); }
  void RunUntil(int64_t ms) { runner.RunUntil(tracker, ms); }

  // Runs every step to its end and compares the board there with the ground truth.
  ::testing::AssertionResult ReadsAsTheTruth() {
    return testing::ReadsAsExpected(runner, tracker, tracker.Board(), steps, ExpectedBoards(steps));
  }

  Timeline steps;
  TableRunner runner;
  Tracker tracker;
};

// The player's 17 cards and 3 bottom cards, leaving every 9, 6, 5, 4 and 3 and both jokers to the
// opponents.
const char* const kOwnHand = "2S 2H AS AH KS KH QS QH JS JH 10S 10H 8S 8H 7S 7H 7C";
const char* const kBottom = "2C AC KC";
// The own hand with the bottom cards taken up.
const char* const kOwnHandAndBottom =
    "2S 2H AS AH KS KH QS QH JS JH 10S 10H 8S 8H 7S 7H 7C 2C AC KC";

// The dealt hand shown from 500 ms, the player then waits for the first play.
TimelineBuilder Dealt() {
  TimelineBuilder b;
  b.Wait(500).ShowHand(Cards(kOwnHand)).Wait(1500);
  return b;
}

// The board once the player's own cards `known` (the hand, and the bottom cards when counted) are
// counted and the plays `left` and `right` read, as the tests compare it.
std::string BoardAfter(const std::string& known, const std::string& left = "",
                       const std::string& right = "") {
  return BoardReadoutText(BoardWith(Cards(known), Cards(left), Cards(right)));
}

TEST(TickScenario, OpponentPlaysOfEverySizeAndProbedGroupsAreCounted) {
  struct Case {
    const char* name;
    bool landlord;
    Side seat;
    const char* cards;
  };
  // Four of a kind and the joker pair are laid with a glare, so only the far-end probes can tell
  // how many cards lie there.
  const Case cases[] = {
      {"left single", false, Side::Left, "9S"},
      {"right pair", false, Side::Right, "9S 9H"},
      {"left straight", false, Side::Left, "3S 4S 5S 6S 9C"},
      {"right triple with a pair", true, Side::Right, "5H 5C 5D 3H 3D"},
      {"left four of a kind", false, Side::Left, "6S 6H 6C 6D"},
      {"right four of a kind", true, Side::Right, "4S 4H 4C 4D"},
      {"left joker pair", false, Side::Left, "SJ BJ"},
      {"right joker pair", true, Side::Right, "SJ BJ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimelineBuilder b = Dealt();
    if (c.landlord)
      b.RaiseBottom(Cards(kBottom)).Wait(1500).LowerBottom().Wait(800);
    b.PlayBy(c.seat, Cards(c.cards)).Wait(2000).TakeBack(c.seat).Wait(1000);
    b.PlayBy(c.seat, Cards("3C")).Wait(2000);
    Table table(b.Build());
    EXPECT_TRUE(table.ReadsAsTheTruth());
  }
}

TEST(TickScenario, BottomCardsAreCountedUnlessAPlayShowsFirst) {
  {
    SCOPED_TRACE("raised before any play");
    TimelineBuilder b = Dealt();
    b.RaiseBottom(Cards(kBottom)).Wait(1500).LowerBottom().Wait(500);
    b.PlayBy(Side::Right, Cards("9S")).Wait(2000);
    Table table(b.Build());
    EXPECT_TRUE(table.ReadsAsTheTruth());
    EXPECT_EQ(table.Board(), BoardAfter(kOwnHandAndBottom, "", "9S"));
  }
  {
    SCOPED_TRACE("a play shows before the bottom cards are raised");
    TimelineBuilder b = Dealt();
    b.PlayBy(Side::Left, Cards("9S")).Wait(1500);
    b.RaiseBottom(Cards(kBottom)).Wait(1500).LowerBottom().Wait(500);
    Table table(b.Build());
    EXPECT_TRUE(table.ReadsAsTheTruth());
    EXPECT_EQ(table.Board(), BoardAfter(kOwnHand, "9S"));
  }
}

TEST(TickScenario, ANewDealStartsTheBoardAfresh) {
  const char* const kNewHand = "3S 3H 4S 4H 5S 5H 6S 6H 9S 9H 9C 10C JC QC KD AD 2D";
  TimelineBuilder b = Dealt();
  b.PlayBy(Side::Left, Cards("9S 9H")).Wait(2000).ClearTable().Wait(1500);
  b.ShowHand(Cards(kNewHand)).Wait(2000);
  b.PlayBy(Side::Right, Cards("7S")).Wait(2000);
  Table table(b.Build());
  EXPECT_TRUE(table.ReadsAsTheTruth());
  EXPECT_EQ(table.Board(), BoardAfter(kNewHand, "", "7S"));
}

// The own hand counted, then a left pair from 2000 ms to 4000 ms.
Timeline HandThenLeftPair() {
  TimelineBuilder b = Dealt();
  b.PlayBy(Side::Left, Cards("9S 9H")).Wait(2000).TakeBack(Side::Left).Wait(2000);
  return b.Build();
}

// The hand counted and the left pair of 9s read; the hand counted and nothing read yet.
std::string LeftPairRead() {
  return BoardAfter(kOwnHand, "9S 9H");
}
std::string HandCounted() {
  return BoardAfter(kOwnHand);
}

TEST(TickScenario, ClosingTheTableEndsTheDealButTheBoardStays) {
  Table table(HandThenLeftPair());
  table.RunUntil(1900);
  ASSERT_TRUE(table.tracker.Deal().HandKnown);
  table.runner.CloseTable();
  table.RunUntil(3000);
  EXPECT_FALSE(table.tracker.Deal().HandKnown);
  EXPECT_EQ(table.tracker.Deal().GameWindow, kNoWindow);
  EXPECT_TRUE(table.tracker.IsTimer2Enabled());  // it idles until the next hand
  EXPECT_EQ(table.Board(), HandCounted());

  // The client comes back with the same table: the hand is counted anew, the pair read.
  table.runner.ReopenTable();
  table.RunUntil(3900);
  EXPECT_TRUE(table.tracker.Deal().HandKnown);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, APlayIsReadOnlyWhileBothOcclusionPointsShowTheTable) {
  for (int32_t which : {0, 1}) {
    SCOPED_TRACE("occlusion point " + std::to_string(which));
    Table table(HandThenLeftPair());
    table.RunUntil(1900);
    const auto [x, y] = table.runner.OcclusionPoint(which);
    const WindowHandle cover = table.runner.CoverPoint(x, y, 20);
    table.RunUntil(3000);
    EXPECT_EQ(table.Board(), HandCounted());
    table.runner.RemoveWindow(cover);
    table.RunUntil(3900);
    EXPECT_EQ(table.Board(), LeftPairRead());
  }
}

TEST(TickScenario, ATableCoveredAtTheProbePointKeepsItsDeal) {
  Table table(HandThenLeftPair());
  table.RunUntil(1900);
  const auto [x, y] = table.runner.ProbePoint();
  table.runner.CoverPoint(x, y, 20);
  table.RunUntil(3900);
  // The hand tick finds no table, but the tracked window still exists: the play tick reads on.
  EXPECT_TRUE(table.tracker.Deal().HandKnown);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, ATableWindowOutsideATablesSizeIsNotReadButKeepsItsDeal) {
  // Grown far past a table (its play band would be as large as the window) or shrunk below one.
  for (const auto& [width, height] : {std::pair{3000, 2000}, std::pair{700, 700}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Table table(HandThenLeftPair());
    table.RunUntil(1900);
    ASSERT_TRUE(table.tracker.Deal().HandKnown);
    table.runner.ResizeTable(width, height);
    const int32_t captures = table.runner.Desktop().CaptureCount();
    table.RunUntil(3000);
    EXPECT_EQ(table.runner.Desktop().CaptureCount(), captures);
    EXPECT_EQ(table.Board(), HandCounted());
    // Back to a table's size, the deal goes on where it was.
    table.runner.ResizeTable(800, 700);
    table.RunUntil(3900);
    EXPECT_TRUE(table.tracker.Deal().HandKnown);
    EXPECT_EQ(table.Board(), LeftPairRead());
  }
}

TEST(TickScenario, RefusedCapturesAreNoReadingAndKeepTheDeal) {
  TimelineBuilder b = Dealt();
  b.PlayBy(Side::Left, Cards("9S 9H")).Wait(1500).TakeBack(Side::Left).Wait(4000);
  Table table(b.Build());
  table.RunUntil(3400);
  ASSERT_TRUE(table.tracker.Deal().HandPhaseDone);
  // A locked screen for a second: every capture comes back empty. Taken as an empty table, it
  // would arm the new-deal detector, and the hand still lying there afterwards would start the
  // deal over, wiping the pair already counted.
  table.runner.SetCapturesRefused(true);
  table.RunUntil(4400);
  table.runner.SetCapturesRefused(false);
  table.RunUntil(6000);
  EXPECT_TRUE(table.tracker.Deal().HandPhaseDone);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, ATableHiddenAndShownAgainKeepsItsDeal) {
  Table table(HandThenLeftPair());
  table.RunUntil(1900);
  table.runner.SetTableVisible(false);
  table.RunUntil(3000);
  EXPECT_TRUE(table.tracker.Deal().HandKnown);
  EXPECT_EQ(table.Board(), HandCounted());
  table.runner.SetTableVisible(true);
  table.RunUntil(3900);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, AMovedTableIsReadWhereItIsAndKeepsItsDeal) {
  // The probe point (860, 540) lies on the table at the first place and off it at the second:
  // there the hand tick finds no table, but the tracked window still exists and is read.
  for (const auto& [left, top] : {std::pair{300, 100}, std::pair{1000, 300}}) {
    SCOPED_TRACE(std::to_string(left) + ", " + std::to_string(top));
    Table table(HandThenLeftPair());
    table.RunUntil(1900);
    EXPECT_EQ(table.Board(), HandCounted());
    table.runner.MoveTable(left, top);
    table.RunUntil(3900);
    EXPECT_TRUE(table.tracker.Deal().HandKnown);
    EXPECT_EQ(table.Board(), LeftPairRead());
  }
}

TEST(TickScenario, ATableClosedAndAtOnceOpenedAgainStartsTheDealAgain) {
  // The client replaces its window between two hand ticks: the tracked window is gone although a
  // table lies under the probe point. The deal starts again, and the 17 cards still shown are
  // counted in the new window, whose plays are then read.
  Table table(HandThenLeftPair());
  table.RunUntil(1900);
  const WindowHandle before = table.tracker.Deal().GameWindow;
  table.runner.ReopenTable();
  table.RunUntil(3900);
  EXPECT_NE(table.tracker.Deal().GameWindow, before);
  EXPECT_EQ(table.tracker.Deal().GameWindow, table.runner.TableWindow());
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, AStalledThreadReadsOnFromWhatTheTableShowsAfterwards) {
  // The machine holds the counter up from 1900 ms (inside its next tick) to 3500 ms; the pair
  // laid at 2000 ms is read once the ticks run again.
  Table table(HandThenLeftPair());
  table.RunUntil(1850);
  EXPECT_EQ(table.Board(), HandCounted());
  table.runner.At(1900, [&table] { table.runner.StallUntil(3500); });
  table.RunUntil(3900);
  // The tick the stall caught ends at 3500 ms at the earliest, and none starts before then.
  const std::vector<TickRecord>& ticks = table.runner.Ticks();
  const auto caught = std::find_if(ticks.begin(), ticks.end(),
                                   [](const TickRecord& tick) { return tick.StartMs >= 1900; });
  ASSERT_NE(caught, ticks.end());
  EXPECT_GE(caught->EndMs, 3500);
  for (auto tick = caught + 1; tick != ticks.end(); ++tick)
    EXPECT_GE(tick->StartMs, 3500);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

TEST(TickScenario, ADisplayChangeKeepsTheDeal) {
  // On a 1440 x 900 screen the probe point still lies on the table; on 3840 x 2160 it does not,
  // and the play tick reads on by itself.
  for (const auto& [width, height] : {std::pair{1440, 900}, std::pair{3840, 2160}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Table table(HandThenLeftPair());
    table.RunUntil(1900);
    table.runner.ChangeDisplay(width, height);
    table.RunUntil(3900);
    EXPECT_TRUE(table.tracker.Deal().HandKnown);
    EXPECT_EQ(table.Board(), LeftPairRead());
    table.runner.ChangeDisplay(1920, 1080);
  }
}

// A new deal the counter cannot see (the hand row never empties between the two deals) would add
// the second deal's plays to the first deal's board: counts that would show a fifth 9 end the deal
// instead, the board starting over. A hand still shown whole is counted at once (with the play
// beside it); one already played from waits for the next deal.
TEST(TickScenario, CountsThatWouldMakeAnImpossibleBoardEndTheDeal) {
  const char* const kSecondHand = "9S 9H 3S 3H 4S 4H 5S 5H 6S 6H 10C JC QC KD AD 2D 2C";
  const char* const kThirdHand = "3C 3D 4C 4D 5C 5D 6C 6D 8C 8D 9C 9D JD QD KC AC 10D";
  for (const bool playedFrom : {false, true}) {
    SCOPED_TRACE(playedFrom ? "the second hand played from" : "the second hand whole");
    TimelineBuilder b = Dealt();
    b.PlayBy(Side::Left, Cards("9S 9H 9C 9D")).Wait(2000).TakeBack(Side::Left).Wait(1500);
    b.ShowHand(Cards(kSecondHand)).Wait(2000);
    if (playedFrom)
      b.PlayBy(Side::Own, Cards("3S")).Wait(1000);
    b.PlayBy(Side::Right, Cards("9C")).Wait(2000).ClearTable().Wait(1500);
    b.ShowHand(Cards(kThirdHand)).Wait(2000);
    Table table(b.Build());
    table.RunUntil(playedFrom ? 10000 : 9000);
    EXPECT_EQ(table.tracker.BoardRestarts(), 1);
    if (playedFrom) {
      EXPECT_EQ(table.tracker.Sight(), TableSight::BoardRestarted);
      EXPECT_FALSE(table.tracker.IsTimer2Enabled());
      EXPECT_EQ(table.Board(), BoardReadoutText(FullBoard()));
    } else {
      EXPECT_EQ(table.tracker.Sight(), TableSight::Counting);
      EXPECT_EQ(table.Board(), BoardAfter(kSecondHand, "", "9C"));
    }
    EXPECT_TRUE(table.ReadsAsTheTruth());
    EXPECT_EQ(table.Board(), BoardAfter(kThirdHand));
    EXPECT_EQ(table.tracker.Sight(), TableSight::Counting);
  }
}

// A row of cards that never shows a dealt hand (a table joined mid-deal, or a window that only
// looks like one): the fixed wait lets a dealing settle a few times, then the row is read on
// without it, and the player is told counting starts with the next deal.
TEST(TickScenario, ARowThatNeverShowsADealtHandStopsTheWaitsAfterAFew) {
  TimelineBuilder b;
  b.Wait(500).ShowHand(Cards("2S 2H AS AH KS KH QS QH JS JH 10S 10H 8S 8H 7S 7H")).Wait(20000);
  Table table(b.Build());
  table.RunUntil(20000);
  const std::vector<int32_t>& sleeps = table.runner.Clock().Sleeps();
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500), 8);
  EXPECT_EQ(table.tracker.Sight(), TableSight::JoinedMidDeal);
  EXPECT_EQ(table.Board(), BoardReadoutText(FullBoard()));
}

TEST(TickScenario, ARestartWaitsForANewDealWithEveryCardUnseen) {
  Table table(HandThenLeftPair());
  table.RunUntil(3000);
  ASSERT_EQ(table.Board(), LeftPairRead());
  table.tracker.Restart();
  EXPECT_FALSE(table.tracker.Deal().HandKnown);
  EXPECT_FALSE(table.tracker.IsTimer2Enabled());
  EXPECT_EQ(table.tracker.Sight(), TableSight::WaitingForDeal);
  EXPECT_EQ(table.Board(), BoardReadoutText(FullBoard()));
  // The hand still shows whole: it is counted again, and the pair, still lying, read anew.
  table.RunUntil(3900);
  EXPECT_EQ(table.Board(), LeftPairRead());
}

}  // namespace
}  // namespace tallovik
