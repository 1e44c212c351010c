#pragma once

#include "simulation/game/DealScript.h"

namespace tallovik {

// A short fixed deal that shows every kind of moment: the dealing, the player becoming landlord
// with the three bottom cards raised, straights, triples with a single and with a pair, a pair
// of 2s, four of a kind by the left opponent and the joker pair by the right one, until the
// right opponent goes out.
DealScript BuiltInDeal(int64_t startMs = 0);

}  // namespace tallovik
