#pragma once

#include <cstdint>
#include <vector>

#include "simulation/game/DealScript.h"

namespace tallovik {

// Random but plausible deals from a seed (the same seed gives the same deals on every platform):
// the 54 cards shuffled and dealt, a landlord drawn, then a whole game played by simple players
// with the usual combinations (singles, pairs, triples with a single or a pair, straights of 5 to
// 12, pair sequences, airplanes with or without wings up to 20 cards, four with two, bombs and
// the joker pair), each card played once, until one player's hand is empty.
//
// The table shows the dealing (the hand growing in a few steps), the bidding, the bottom cards
// face up at the top and, for a landlord player, raised in the hand for a moment. On each turn
// the seat's earlier play is taken back, the seat thinks 0.4 to 1.5 s and then lays its play or
// passes (its area stays empty), so a play lies on the table for about 0.8 to 3 s. An opponent's
// play lies in the play band only where the counter can read it: a play that would not fit on
// the table beside the other opponent's play clears that one from the table. Deals follow each
// other in one timeline, from startMs on.
std::vector<DealScript> RandomDeals(uint64_t seed, int32_t dealCount, int64_t startMs = 0);

}  // namespace tallovik
