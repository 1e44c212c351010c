#pragma once

#include <cstdint>

#include "cards/Kinds.h"

namespace tallovik {

// Four cards of each rank, one in each suit: four of a kind is a whole rank, and a rank's board
// picture has a cell for each of them.
inline constexpr int32_t kCardsPerRank = 4;

// How many cards a deal hands out: 17 to each player, 3 left over as the bottom cards, which
// the landlord takes up into a hand of 20.
inline constexpr int32_t kDeckCards = 54;
inline constexpr int32_t kHandCards = 17;
inline constexpr int32_t kBottomCards = 3;
inline constexpr int32_t kLandlordCards = kHandCards + kBottomCards;
// One small and one big joker: once both have been found in a deal, none is looked for.
inline constexpr int32_t kJokersPerDeal = 2;

static_assert(3 * kHandCards + kBottomCards == kDeckCards);
static_assert(kRankCount * kCardsPerRank + kJokersPerDeal == kDeckCards);

}  // namespace tallovik
