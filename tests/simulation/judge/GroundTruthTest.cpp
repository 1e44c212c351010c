/*
 * Plays scripted tables through the model that says which cards a counter can count, and checks
 * the board it ends on. A TimelineBuilder script becomes timed steps; the first test hands them to
 * ExpectedBoards and compares the last board, while the others feed a GroundTruth step by step.
 * That object keeps two results, the board a counter would have and the truth of the table, plus
 * notes naming the rule behind a difference. Steps must go in time order, since whether a play
 * counts depends on what its side showed before.
 */
#include "simulation/judge/GroundTruth.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "simulation/game/TimelineBuilder.h"

namespace tallovik {
namespace {

// 17 cards, the number a hand needs before it counts. It holds no nine, so the scripts can lay all
// four nines as a bomb, and two aces, which the fifth-ace case below adds up.
const std::vector<Card> kHand = Cards("AS 2S 3S 4S 5S 6S 7S 8S 5D 10S JS QS KS AH 2H 3H 4H");
const std::vector<Card> kBottom = Cards("5H 6H BJ");

// Takes `a` by value, so joining onto kHand leaves the shared constant as it was for the other
// cases.
std::vector<Card> Join(std::vector<Card> a, const std::vector<Card>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Play writes the script into a fresh builder; Final is the board after its last step, so boards
// in between are not compared.
struct TruthCase {
  const char* Name;
  std::function<void(TimelineBuilder&)> Play;
  BoardReadout Final;
};

TEST(GroundTruth, FollowsTheTableAsTheCounterReadsIt) {
  const std::vector<TruthCase> cases = {
      {"the hand counts only once all 17 cards show",
       [](TimelineBuilder& b) {
         // 13 of 17 cards: too few, so the board stays the full one.
         b.Wait(500).ShowHand(std::vector<Card>(kHand.begin(), kHand.begin() + 13));
       },
       FullBoard()},
      {"the landlord's raised bottom cards count",
       [](TimelineBuilder& b) {
         b.Wait(500).ShowHand(kHand).Wait(1000).RaiseBottom(kBottom).Wait(1000).LowerBottom();
       },
       BoardWith(Join(kHand, kBottom), {}, {})},
      {"a play before the raise ends the bottom-card phase",
       [](TimelineBuilder& b) {
         // The left side's 7D comes first, so the three cards raised a second later are not added
         // to the hand.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("7D"));
         b.Wait(1000).RaiseBottom(kBottom);
       },
       BoardWith(kHand, Cards("7D"), {})},
      {"a same-size play replacing a shown one is not read; after an empty side it is",
       [](TimelineBuilder& b) {
         // Two cards replaced by two cards look unchanged. The 8s are lost, but the 9s count
         // because the side was seen empty for 500 ms in between.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Right, Cards("7D 7C"));
         b.Wait(1000).PlayBy(Side::Right, Cards("8D 8C"));  // not read
         b.Wait(1000).TakeBack(Side::Right).Wait(500).PlayBy(Side::Right, Cards("9D 9C"));
         b.Wait(1000).PlayBy(Side::Right, Cards("10D 10C 10H"));  // a new size is read
       },
       BoardWith(kHand, {}, Cards("7D 7C 9D 9C 10D 10C 10H"))},
      {"a glare group replaced by a plain play of as many cards is read: the edges differ",
       [](TimelineBuilder& b) {
         // Four cards follow four and two follow two, so size alone would hide both changes; the
         // glare around the bomb and the joker pair sets them apart.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("9D 9C 9H 9S"));
         b.Wait(1000).PlayBy(Side::Left, Cards("10D 10C 10H JD"));
         b.Wait(1000).PlayBy(Side::Right, Cards("SJ BJ"));
         b.Wait(1000).PlayBy(Side::Right, Cards("QD QC"));
       },
       BoardWith(kHand, Cards("9D 9C 9H 9S 10D 10C 10H JD"), Cards("SJ BJ QD QC"))},
      {"a glare group and a single, or a bomb and the joker pair, look alike to a reader",
       [](TimelineBuilder& b) {
         // Here the sizes differ, 4 then 1 on the left and 1, 2, 4 on the right, yet only the
         // first play of each side counts.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("9D 9C 9H 9S"));
         b.Wait(1000).PlayBy(Side::Left, Cards("KD"));  // not read
         b.Wait(1000).PlayBy(Side::Right, Cards("QD"));
         b.Wait(1000).PlayBy(Side::Right, Cards("SJ BJ"));        // not read
         b.Wait(1000).PlayBy(Side::Right, Cards("8D 8C 8H 8S"));  // not read
       },
       BoardWith(kHand, Cards("9D 9C 9H 9S"), Cards("QD"))},
      {"a play lying when the hand is counted is read then",
       [](TimelineBuilder& b) {
         b.Wait(500).PlayBy(Side::Left, Cards("KD")).Wait(500).ShowHand(kHand);
       },
       BoardWith(kHand, Cards("KD"), {})},
      {"a new deal keeps the last board until its hand is counted",
       [](TimelineBuilder& b) {
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("KD"));
         // Three cards are no full hand, so the cleared table alone does not wipe the old board.
         b.Wait(2000).ClearTable().Wait(1000).ShowHand(Cards("AC 2C 3C"));
       },
       BoardWith(kHand, Cards("KD"), {})},
      {"the new deal's hand starts a fresh board",
       [](TimelineBuilder& b) {
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("KD"));
         b.Wait(2000).ClearTable().Wait(1000).ShowHand(
             Cards("AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AD 2D 3D 4D"));
         // KD was also played in the first deal; it appears once in the result because the old
         // board went with the old hand.
         b.Wait(1000).PlayBy(Side::Left, Cards("KD"));
       },
       BoardWith(Cards("AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AD 2D 3D 4D"), Cards("KD"), {})},
  };
  for (const TruthCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TimelineBuilder b;
    c.Play(b);
    const std::vector<BoardReadout> boards = ExpectedBoards(b.Build());
    ASSERT_FALSE(boards.empty());
    EXPECT_EQ(BoardReadoutText(boards.back()), BoardReadoutText(c.Final));
  }
}

TEST(GroundTruth, NamesTheRuleOfEveryPlayItLeavesUncounted) {
  TimelineBuilder b;
  b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("7D 7C"));
  b.Wait(1000).PlayBy(Side::Left, Cards("8D 8C"));
  b.Wait(1000).PlayBy(Side::Right, Cards("9D 9C 9H 9S"));
  b.Wait(1000).PlayBy(Side::Right, Cards("KD"));
  GroundTruth truth;
  for (const TimedTable& step : b.Build())
    truth.See(step.Table);
  // Stops the test here if the count is off, as the next lines index both notes.
  ASSERT_EQ(truth.Notes().size(), 2u);
  EXPECT_EQ(truth.Notes()[0].Rule, CountingRule::SameSizeReplaced);
  EXPECT_EQ(truth.Notes()[1].Rule, CountingRule::SameEdgesReplaced);
  // The table's truth keeps all four plays; the counter's board below lacks the second play of
  // each side.
  EXPECT_EQ(truth.TableTruth(), BoardWith(kHand, Cards("7D 7C 8D 8C"), Cards("9D 9C 9H 9S KD")));
  EXPECT_EQ(truth.Board(), BoardWith(kHand, Cards("7D 7C"), Cards("9D 9C 9H 9S")));
}

// What a counter could read of the table: only what is readable counts, and a closed table
// starts the deal again at the next hand.
struct FaultCase {
  const char* Name;
  std::function<void(TimelineBuilder&)> Play;
  int64_t UnreadableFromMs;  // the steps that start in [from, to) are read as `Unreadable` says
  // The end is excluded, so 0 and 0 make no step unreadable.
  int64_t UnreadableToMs;
  // The first flag is for the hand row, the second for the plays.
  Readable Unreadable;
  int64_t ClosedAtMs;  // the table window closes as the step starting then starts; -1: never
  BoardReadout Final;
  std::optional<CountingRule> Rule;  // the rule the notes name, when the board differs
};

TEST(GroundTruth, CountsOnlyWhatACounterCouldRead) {
  // A local, so the lambdas using it capture by reference; it is declared before `cases` and
  // outlives them.
  const std::vector<Card> kNextHand = Cards("AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AD 2D 3D 4D");
  const std::vector<FaultCase> cases = {
      {"a play laid and taken away while the plays cannot be read is never counted",
       [](TimelineBuilder& b) {
         // Steps start at 500, 1500, 3000, 4000 and 5000 ms. The nines are laid at 3000 and gone
         // at 4000, both inside the window.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("7D")).Wait(1500);
         b.PlayBy(Side::Right, Cards("9C 9D")).Wait(1000).TakeBack(Side::Right).Wait(1000);
         b.PlayBy(Side::Left, Cards("8D 8C"));
       },
       3000, 4500, Readable{true, false}, -1, BoardWith(kHand, Cards("7D 8D 8C"), {}),
       CountingRule::ShownWhileUnreadable},
      {"an area emptied only while it could not be read: the next play of the same size is not",
       [](TimelineBuilder& b) {
         // The side empties at 2500 and shows the 8s at 3000, both unread. At 3500 a reader finds
         // two cards where it last saw two.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("7D 7C")).Wait(1000);
         b.TakeBack(Side::Left).Wait(500).PlayBy(Side::Left, Cards("8D 8C")).Wait(500);
         b.PlayBy(Side::Right, Cards("KD"));
       },
       2500, 3500, Readable{false, false}, -1, BoardWith(kHand, Cards("7D 7C"), Cards("KD")),
       CountingRule::ShownWhileUnreadable},
      {"a play still lying when reading resumes is counted then",
       [](TimelineBuilder& b) {
         // 9S is laid at 2000, unread, and still lies there at 3000 when KD arrives, so both
         // count.
         b.Wait(500).ShowHand(kHand).Wait(1500).PlayBy(Side::Left, Cards("9S")).Wait(1000);
         b.PlayBy(Side::Right, Cards("KD"));
       },
       2000, 3000, Readable{true, false}, -1, BoardWith(kHand, Cards("9S"), Cards("KD")),
       std::nullopt},
      {"plays read while the hand row cannot be: a new deal is missed and its plays join the last",
       [&](TimelineBuilder& b) {
         // The new hand appears at 3500 and 5H at 5500, with the hand row unread. It can be read
         // again at 6500, but the expected board still holds the first hand.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("KD")).Wait(1000);
         b.ClearTable().Wait(1000).ShowHand(kNextHand).Wait(2000);
         b.PlayBy(Side::Left, Cards("5H")).Wait(1000).PlayBy(Side::Right, Cards("6H"));
       },
       3500, 6500, Readable{false, true}, -1, BoardWith(kHand, Cards("KD 5H"), Cards("6H")),
       CountingRule::ShownWhileUnreadable},
      {"a missed deal's plays that would show a fifth ace end the deal: the board starts over "
       "and waits for a hand",
       [&](TimelineBuilder& b) {
         // AS and AH in the hand, AD played, then AS and AH again at 8000 make five aces. The
         // board restarts, and BJ at 9000 is not counted because no hand has been read since.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("AD")).Wait(1000);
         b.PlayBy(Side::Right, Cards("SJ")).Wait(1000).TakeBack(Side::Left).Wait(500);
         b.PlayBy(Side::Left, Cards("BJ")).Wait(1000).ClearTable().Wait(1000).ShowHand(kNextHand);
         b.Wait(2000)
             .PlayBy(Side::Left, Cards("AS AH"))
             .Wait(1000)
             .PlayBy(Side::Right, Cards("BJ"));
       },
       5000, 10000, Readable{false, true}, -1, FullBoard(), CountingRule::ImpossibleBoard},
      {"raised bottom cards shown only while the hand row cannot be read are not counted",
       [](TimelineBuilder& b) {
         // Only the raise at 1500 is unread; by 3000 the cards are lowered again, so the hand
         // stays at 17.
         b.Wait(500).ShowHand(kHand).Wait(1000).RaiseBottom(kBottom).Wait(1500).LowerBottom();
         b.Wait(1000).PlayBy(Side::Left, Cards("7D"));
       },
       1500, 3000, Readable{false, true}, -1, BoardWith(kHand, Cards("7D"), {}),
       CountingRule::ShownWhileUnreadable},
      {"a table closed mid-deal: the 17 cards still shown start the board again",
       [](TimelineBuilder& b) {
         // Closing at 3000 drops KD along with the old board; the same 17 cards are counted
         // afresh, then 9C.
         b.Wait(500).ShowHand(kHand).Wait(1000).PlayBy(Side::Left, Cards("KD")).Wait(1000);
         b.TakeBack(Side::Left).Wait(500).PlayBy(Side::Right, Cards("9C"));
       },
       0, 0, Readable{}, 3000, BoardWith(kHand, {}, Cards("9C")), CountingRule::TableClosed},
      {"a table closed while the landlord holds 20 cards: nothing is counted until the next hand",
       [](TimelineBuilder& b) {
         // With 20 cards in hand at 4500 no fresh board starts, so the old one stays, KD included,
         // and 9C is left out.
         b.Wait(500).ShowHand(kHand).Wait(1000).RaiseBottom(kBottom).Wait(1000).LowerBottom();
         b.Wait(1000).PlayBy(Side::Left, Cards("KD")).Wait(1000).PlayBy(Side::Right, Cards("9C"));
       },
       0, 0, Readable{}, 4500, BoardWith(Join(kHand, kBottom), Cards("KD"), {}),
       CountingRule::TableClosed},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TimelineBuilder b;
    c.Play(b);
    GroundTruth truth;
    for (const TimedTable& step : b.Build()) {
      // The close goes in before the step is seen, so that step is the first one read afterwards.
      // The match is exact: ClosedAtMs must be the start of a step or nothing closes.
      if (step.AtMs == c.ClosedAtMs)
        truth.TableClosed();
      // Judged by the step's start alone: in the first case the step at 4000 is unread until the
      // next one at 5000, though the window ends at 4500.
      const bool unreadable = step.AtMs >= c.UnreadableFromMs && step.AtMs < c.UnreadableToMs;
      truth.See(step.Table, unreadable ? c.Unreadable : Readable{});
    }
    EXPECT_EQ(BoardReadoutText(truth.Board()), BoardReadoutText(c.Final));
    // Without a rule the board must equal the table's truth; with one it must differ.
    if (!c.Rule) {
      EXPECT_EQ(truth.Board(), truth.TableTruth());
      continue;
    }
    EXPECT_NE(truth.Board(), truth.TableTruth());
    bool named = false;
    // A script may leave several notes, so one with the expected rule is enough.
    for (const RuleNote& note : truth.Notes())
      named = named || note.Rule == *c.Rule;
    EXPECT_TRUE(named) << RuleText(*c.Rule);
  }
}

}  // namespace
}  // namespace tallovik
