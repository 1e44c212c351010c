#pragma once

#include <cstdint>
#include <span>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "cards/Kinds.h"

namespace tallovik {

// A deal holds four cards of each rank and one of each joker.
constexpr int32_t CardsOfKind(int32_t index) {
  return IsRankIndex(index) ? 4 : 1;
}

// The cards of each kind the board shows out of the unseen column, as the pictures stand: for a
// rank the cells its unseen picture moved out (the own cards and both opponents' plays), for a
// joker 1 when its unseen picture is hidden.
KindCounts CardsOut(const CountBoard& board);

// Whether applying `counts` (as ApplyCountsToBoard takes them) would take more cards of a kind
// out than a deal holds: a fifth card of a rank, or a joker already out read again.
bool WouldOverfill(const CountBoard& board, std::span<const int32_t, kKindCount> counts);

// Whether the board shows a count a deal can have for every kind: no more out than exist, the
// opponents' columns together no more than are out, and never a joker in both.
bool ShowsPossibleCounts(const CountBoard& board);

}  // namespace tallovik

namespace tallovik {

// The same for what a board's read-out shows: no kind in more cells across the three columns than
// a deal holds of it.
bool ShowsPossibleCounts(const BoardReadout& readout);

}  // namespace tallovik
