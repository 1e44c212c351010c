#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/CountBoard.h"
#include "cards/Kinds.h"

namespace tallovik {

// What the board shows, per kind index: the card cells in view in each column. A cell is in view
// when it lies wholly inside its column; a joker picture is one cell.
struct BoardReadout {
  KindCounts Unseen{};
  KindCounts Left{};
  KindCounts Right{};

  friend bool operator==(const BoardReadout&, const BoardReadout&) = default;
};

BoardReadout ReadBoard(const CountBoard& board);

// One line, kinds in index order (A, 2 .. 10, J, Q, K, small joker, big joker):
// "unseen=4,4,...,1,1 left=0,...,0 right=0,...,0".
std::string BoardReadoutText(const BoardReadout& readout);

}  // namespace tallovik
