#pragma once

#include <vector>

#include "cards/Side.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableState.h"

namespace tallovik {

// One deal: what was dealt, who became landlord, and what the table showed, step by step.
struct DealScript {
  std::vector<Card> OwnHand;  // the 17 cards dealt to the player
  std::vector<Card> Bottom;   // the 3 bottom cards
  Side Landlord = Side::Own;  // play passes from the landlord to the right, then the left
  Timeline Steps;
};

// The steps of several deals in one timeline (their times must already follow each other).
Timeline JoinDeals(const std::vector<DealScript>& deals);

}  // namespace tallovik
