#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cards/Kinds.h"
#include "cards/Side.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// The count board as plain data: 3 columns x 15 kinds of picture holders, a column for each side
// (cards/Side.h). The own side's column holds the cards not yet seen (the middle column on
// screen), Side::Left's those the left opponent played, Side::Right's those the right opponent
// played. Rows of holders are by kind index (cards/Kinds.h).
inline constexpr Side kUnseenColumn = Side::Own;

// One picture in its clipping column: its own picture, the offset of its top-left corner from the
// column's top-left corner (x may be negative or past the column), and whether it is drawn.
struct BoardHolder {
  Bitmap Picture;
  int32_t X = 0;
  int32_t Y = 0;
  bool Visible = true;
};

struct CountBoard {
  std::array<std::array<BoardHolder, kKindCount>, kSideCount> BoardImages;

  // The holder of a kind index in a column; both must be in range.
  BoardHolder& Holder(Side column, int32_t kind) {
    return BoardImages[static_cast<size_t>(SideIndex(column))][static_cast<size_t>(kind)];
  }
  const BoardHolder& Holder(Side column, int32_t kind) const {
    return BoardImages[static_cast<size_t>(SideIndex(column))][static_cast<size_t>(kind)];
  }
};

// Creates and places the 45 holders: rank pictures of 80 x 20 in kind order, joker pictures of
// 20 x 20.
void BuildBoard(CountBoard& board, const std::array<Bitmap, kRankCount>& rankPictures,
                const Bitmap& smallJoker, const Bitmap& bigJoker);

// Applies one batch of counts by kind index (a KindCounts, as the recognition's result is) read
// from `side`'s cards: the own cards leave the unseen column, an
// opponent's move from it to that opponent's column. A value cast to Side that names no side
// changes nothing. Positions are never clamped.
void ApplyCountsToBoard(CountBoard& board, std::span<const int32_t, kKindCount> rankCounts,
                        Side side);

// Puts every picture back to its start position for a new deal (rank visibility stays).
void ResetBoard(CountBoard& board);

}  // namespace tallovik
