#pragma once

#include <vector>

#include "simulation/game/Card.h"
#include "simulation/game/TableState.h"

namespace tallovik {

// The three players as the own table shows them. Play passes from the player to the right
// opponent, then to the left one.
enum class Seat { Own, Right, Left };

// One deal: what was dealt, who became landlord, and what the table showed, step by step.
struct DealScript {
  std::vector<Card> OwnHand;  // the 17 cards dealt to the player
  std::vector<Card> Bottom;   // the 3 bottom cards
  Seat Landlord = Seat::Own;
  Timeline Steps;
};

// The steps of several deals in one timeline (their times must already follow each other).
Timeline JoinDeals(const std::vector<DealScript>& deals);

}  // namespace tallovik
