/*
 * Checks two texts made from a pair of boards: the table with one row per kind and the sentence
 * saying where cards went. The boards are built with Moved, mostly each from the one before, so
 * the cards that differ between two of them are known and the expected text can be worked out by
 * hand.
 */
#include "tools/common/BoardText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/game/Card.h"
#include "simulation/judge/GroundTruth.h"

namespace tallovik {
namespace {

// The own hand has no column on the board, so cards moved to Own only leave the unseen one.
enum class To { Own, Left, Right };

// The board after `cards` left the unseen column for the own hand or an opponent's column.
BoardReadout Moved(BoardReadout board, To to, const char* cards) {
  // `board` is a copy, so the caller's board can still serve as the "before" side. The cards must
  // still be unseen there; nothing here checks it.
  const KindCounts counts = CountKinds(Cards(cards));
  for (size_t k = 0; k < counts.size(); ++k) {
    board.Unseen[k] -= counts[k];
    if (to == To::Left)
      board.Left[k] += counts[k];
    if (to == To::Right)
      board.Right[k] += counts[k];
  }
  return board;
}

// 17 cards, among them all four fives, so that one row of the table falls to zero.
constexpr const char* kHand = "AS AH AC 3S 3H 4S 5S 5H 5C 5D 6S 6H 7S 7H 7D 8S KH";

// A zero prints as a dot, and a star marks a count that differs from `before`. The small joker
// goes from 1 unseen to 0 and from 0 to 1 on the right, giving ".*" and "1*". The fives are zero
// on both boards, so their dot has no star.
TEST(BoardText, TableHasOneRowPerKindWithChangedCountsMarked) {
  const BoardReadout before = Moved(FullBoard(), To::Own, kHand);
  const BoardReadout after = Moved(before, To::Right, "SJ BJ");
  EXPECT_EQ(BoardTable(after, before),
            "kind         unseen    left   right\n"
            "A                 1       .       .\n"
            "2                 4       .       .\n"
            "3                 2       .       .\n"
            "4                 3       .       .\n"
            "5                 .       .       .\n"
            "6                 2       .       .\n"
            "7                 1       .       .\n"
            "8                 3       .       .\n"
            "9                 4       .       .\n"
            "10                4       .       .\n"
            "J                 4       .       .\n"
            "Q                 4       .       .\n"
            "K                 3       .       .\n"
            "small joker       .*      .       1*\n"
            "big joker         .*      .       1*\n");
}

TEST(BoardText, ChangesAreDescribedByWhereTheCardsWent) {
  const BoardReadout hand = Moved(FullBoard(), To::Own, kHand);
  const BoardReadout bottom = Moved(hand, To::Own, "KS QH 2H");
  const BoardReadout straight = Moved(bottom, To::Right, "10D JD QD KD AD");
  // Two moves between one pair of compared boards, as when both opponents play within a tick.
  const BoardReadout bothSides = Moved(Moved(straight, To::Left, "9S 9H"), To::Right, "2S");
  // Starts from the full board, not from `bothSides`, so the played cards vanish from the side
  // columns. That change is what has to read as a new deal.
  const BoardReadout nextHand = Moved(FullBoard(), To::Own,
                                      "3C 3D 4C 4D 4H 6C 6D 7C 8C 8D 8H "
                                      "10S 10H JC QC 2C SJ");
  struct Case {
    const char* Name;
    BoardReadout Before;
    BoardReadout After;
    std::string Says;
  };
  // Both "hand" and "bottom" only lower the unseen counts, by 17 and by 3 cards, yet must be named
  // differently.
  const std::vector<Case> cases = {
      {"hand", FullBoard(), hand, "own hand: 3, 3, 4, 5, 5, 5, 5, 6, 6, 7, 7, 7, 8, K, A, A, A"},
      {"bottom cards", hand, bottom, "bottom cards: Q, K, 2"},
      {"straight, weakest first", bottom, straight, "right played 10, J, Q, K, A"},
      {"both sides in one tick", straight, bothSides, "left played 9, 9; right played 2"},
      {"joker pair", hand, Moved(hand, To::Left, "SJ BJ"), "left played small joker, big joker"},
      // A new deal takes the columns back; the new hand counts from a full board.
      {"new deal", bothSides, nextHand,
       "new deal; own hand: 3, 3, 4, 4, 4, 6, 6, 7, 8, 8, 8, 10, 10, J, Q, 2, small joker"},
      {"board only reset", bothSides, FullBoard(), "new deal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DescribeBoardChange(c.Before, c.After), c.Says);
  }
}

}  // namespace
}  // namespace tallovik
