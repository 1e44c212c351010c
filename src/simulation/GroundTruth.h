#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "simulation/Card.h"
#include "simulation/TableState.h"

namespace tallovik {

// The board a correct counter shows, per kind index (A, 2 .. K, small joker, big joker): cards
// not yet seen, cards the left opponent played, cards the right opponent played.
struct ExpectedBoard {
  KindCounts Unseen{};
  KindCounts Left{};
  KindCounts Right{};

  friend bool operator==(const ExpectedBoard&, const ExpectedBoard&) = default;
};

// The board at start: every card unseen, nothing played.
ExpectedBoard FullBoard();

// Follows the table step by step as the counter reads it, when every step is shown long enough
// for the ticks to settle on it:
// - A hand of 17 cards with none raised is counted while the counter waits for a hand (at start,
//   and after a new deal): the board starts over and those cards leave the unseen column.
// - A new deal is a hand row that shows cards after it showed none.
// - The landlord's three raised bottom cards (in a hand of 20) leave the unseen column, unless an
//   opponent's play has shown since the hand was counted: the first play ends that phase.
// - Once the hand is counted, an opponent's play moves its cards from the unseen column to that
//   opponent's, when it is the first play seen on that side since the side was last empty or it
//   has a different number of cards from the play shown there just before. (A play replacing one
//   of the same size without the side emptying in between is not read again; the generated games
//   never do that.)
class GroundTruth {
 public:
  void See(const TableState& table);
  const ExpectedBoard& Board() const { return board_; }

 private:
  ExpectedBoard board_ = FullBoard();
  bool handCounted_ = false;
  bool bottomPhase_ = false;
  bool rowSeenEmpty_ = false;
  int32_t leftCount_ = 0;
  int32_t rightCount_ = 0;
};

// The expected board after each step of the timeline.
std::vector<ExpectedBoard> ExpectedBoards(const Timeline& timeline);

}  // namespace tallovik
