#include "board/CountBoard.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "board/BoardLayout.h"
#include "imaging/IntegerMath.h"

namespace tallovik {
namespace {

// An 80 x 20 picture of the rank, drawn from its source from the top-left corner. A source of
// another size is clipped to the cells or leaves white card ground where it does not reach.
Bitmap RankHolderPicture(const Bitmap& source) {
  Bitmap picture(kRankPictureWidth, kRankPictureHeight, kWhite);
  const int32_t width = std::min(source.Width(), kRankPictureWidth);
  const int32_t height = std::min(source.Height(), kRankPictureHeight);
  const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * Bitmap::kBytesPerPixel;
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(picture.Row(y), source.Row(y), rowBytes);
  return picture;
}

// Moves a picture by `cells` card cells (negative = to the left). Counts are not limited, so the
// move is formed in 64 bits and a position past the 32-bit range stays at its end instead of
// wrapping round: a column only ever moves one way between resets, so a picture that far out
// shows nothing either way.
void MoveByCells(BoardHolder& holder, int32_t cells) {
  const int64_t x = static_cast<int64_t>(holder.X) + static_cast<int64_t>(cells) * kCardCellWidth;
  holder.X = SaturatedInt32(x);
}

}  // namespace

void BuildBoard(CountBoard& board, const std::array<Bitmap, kRankCount>& rankPictures,
                const Bitmap& smallJoker, const Bitmap& bigJoker) {
  for (Side column : kSides) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      BoardHolder& holder = board.Holder(column, kind);
      holder.Visible = column == kUnseenColumn;
      if (kind == kSmallJokerIndex) {
        holder.Picture = smallJoker;
      } else if (kind == kBigJokerIndex) {
        holder.Picture = bigJoker;
      } else {
        holder.Picture = RankHolderPicture(rankPictures[static_cast<size_t>(kind)]);
      }
      holder.Y = BoardRowY(kind);
      if (IsRankIndex(kind)) {
        holder.X = RankStartX(column);
      } else {
        // A played joker stands at the right column's right edge, at the left column's left edge.
        holder.X = column == Side::Right ? kColumnWidth - holder.Picture.Width() : 0;
      }
    }
  }
}

void ApplyCountsToBoard(CountBoard& board, std::span<const int32_t, kKindCount> rankCounts,
                        Side side) {
  if (!IsSide(side))
    return;
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const int32_t count = rankCounts[static_cast<size_t>(kind)];
    if (IsRankIndex(kind)) {
      if (count <= 0)
        continue;
      MoveByCells(board.Holder(kUnseenColumn, kind), -count);
      if (side == Side::Own)
        continue;
      BoardHolder& played = board.Holder(side, kind);
      // The left column fills from its left edge, the right column from its right edge.
      MoveByCells(played, side == Side::Left ? count : -count);
      played.Visible = true;
    } else {
      // Only a single joker is a reading: a joker exists once per deal.
      if (count != 1)
        continue;
      if (side != Side::Own)
        board.Holder(side, kind).Visible = true;
      board.Holder(kUnseenColumn, kind).Visible = false;
    }
  }
}

void ResetBoard(CountBoard& board) {
  for (Side column : kSides) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      BoardHolder& holder = board.Holder(column, kind);
      if (IsRankIndex(kind)) {
        holder.X = RankStartX(column);
      } else {
        holder.Visible = column == kUnseenColumn;
      }
    }
  }
}

}  // namespace tallovik
