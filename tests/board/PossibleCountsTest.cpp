/*
 * Checks the rules that tell a possible card count from one no deal can hold. Batches of counts,
 * each from one side, go onto a fresh test board; the tests then ask whether a further batch would
 * overfill it, which cards are out, and whether the board or its read-out still adds up. The
 * limits are four cards of a rank and one of each joker, summed over all sides.
 */
#include "board/PossibleCounts.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestPictures.h"

namespace tallovik {
namespace {

using testing::OneKind;
using testing::TestBoard;

struct Batch {
  KindCounts Counts;
  Side From;
};

// Applies the batches in order to one board, so their counts add up: 2 own and 1 left leave a
// single card of that rank unseen.
CountBoard BoardAfter(const std::vector<Batch>& batches) {
  CountBoard board = TestBoard();
  for (const Batch& batch : batches)
    ApplyCountsToBoard(board, batch.Counts, batch.From);
  return board;
}

TEST(PossibleCounts, ABatchOverfillsOnlyPastWhatADealHolds) {
  struct Case {
    const char* Name;
    std::vector<Batch> Before;
    KindCounts Next;
    bool Overfills;
  };
  const std::vector<Case> cases = {
      {"the fourth 9",
       {{OneKind(8, 2), Side::Own}, {OneKind(8, 1), Side::Left}},
       OneKind(8, 1),
       false},
      {"a fifth 9",
       {{OneKind(8, 3), Side::Own}, {OneKind(8, 1), Side::Right}},
       OneKind(8, 1),
       true},
      {"five 9s at once", {}, OneKind(8, 5), true},
      {"a count of none or below is no card", {{OneKind(8, 4), Side::Own}}, OneKind(8, -3), false},
      {"the big joker, once", {}, OneKind(kBigJokerIndex, 1), false},
      {"the big joker again",
       {{OneKind(kBigJokerIndex, 1), Side::Left}},
       OneKind(kBigJokerIndex, 1),
       true},
      // The board takes a joker's count only when it is exactly one.
      {"two big jokers are no reading",
       {{OneKind(kBigJokerIndex, 1), Side::Own}},
       OneKind(kBigJokerIndex, 2),
       false},
      {"the small joker beside the big one",
       {{OneKind(kBigJokerIndex, 1), Side::Own}},
       OneKind(kSmallJokerIndex, 1),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CountBoard board = BoardAfter(c.Before);
    EXPECT_EQ(WouldOverfill(board, c.Next), c.Overfills);
    EXPECT_TRUE(ShowsPossibleCounts(board));
    // Applied anyway, a rank's fifth card shows on the board (a joker read again changes
    // nothing there).
    CountBoard applied = board;
    ApplyCountsToBoard(applied, c.Next, Side::Left);
    // True only for a batch without jokers. An overfilling rank batch must leave an impossible
    // board, while a repeated joker is refused beforehand yet leaves the board possible.
    const bool rank =
        CountOf(c.Next, kBigJokerIndex) == 0 && CountOf(c.Next, kSmallJokerIndex) == 0;
    EXPECT_EQ(ShowsPossibleCounts(applied), !(c.Overfills && rank));
  }
}

TEST(PossibleCounts, CardsOutFollowTheUnseenColumn) {
  const CountBoard board = BoardAfter({{OneKind(0, 3), Side::Own},
                                       {OneKind(0, 1), Side::Right},
                                       {OneKind(kSmallJokerIndex, 1), Side::Left}});
  KindCounts expected{};
  CountOf(expected, 0) = 4;
  CountOf(expected, kSmallJokerIndex) = 1;
  EXPECT_EQ(CardsOut(board), expected);
}

TEST(PossibleCounts, AReadOutShowingMoreOfAKindThanExistIsImpossible) {
  BoardReadout readout = ReadBoard(TestBoard());
  EXPECT_TRUE(ShowsPossibleCounts(readout));
  CountOf(readout.Left, 3) = 1;  // a fifth 4: four still unseen
  EXPECT_FALSE(ShowsPossibleCounts(readout));
  // With the 1 still set on the left this makes 2 + 1 + 1 = 4, possible again, so the last check
  // can fail only through the joker.
  CountOf(readout.Unseen, 3) = 2;
  CountOf(readout.Right, 3) = 1;
  EXPECT_TRUE(ShowsPossibleCounts(readout));
  CountOf(readout.Left, kBigJokerIndex) = 1;  // the big joker both unseen and played
  EXPECT_FALSE(ShowsPossibleCounts(readout));
}

}  // namespace
}  // namespace tallovik
