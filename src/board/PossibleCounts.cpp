/*
 * Works back from where the board's pictures stand to card counts, and tests those against what
 * one deal holds. CardsOut supplies the totals that both WouldOverfill and the CountBoard check
 * compare, while the read-out check only adds up cells in view. Nothing here changes the board.
 */
#include "board/PossibleCounts.h"

#include "board/BoardLayout.h"
#include "imaging/IntegerMath.h"

namespace tallovik {
namespace {

// Cells a rank picture moved from where a deal starts it, in 64 bits (positions saturate far
// out, and a column only moves one way between resets).
int64_t CellsMoved(const BoardHolder& holder, int32_t startX) {
  // Widened before subtracting, since X may sit at the end of the 32-bit range. A left picture
  // that starts at -80 and stands at -40 has moved 2 cells; leftward moves come out negative.
  return (static_cast<int64_t>(holder.X) - startX) / kCardCellWidth;
}

}  // namespace

KindCounts CardsOut(const CountBoard& board) {
  KindCounts out{};
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const BoardHolder& unseen = board.Holder(kUnseenColumn, kind);
    if (IsRankIndex(kind)) {
      CountOf(out, kind) = SaturatedInt32(-CellsMoved(unseen, RankStartX(kUnseenColumn)));
    } else {
      CountOf(out, kind) = unseen.Visible ? 0 : 1;
    }
  }
  return out;
}

bool WouldOverfill(const CountBoard& board, std::span<const int32_t, kKindCount> counts) {
  const KindCounts out = CardsOut(board);
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const int32_t count = counts[static_cast<size_t>(kind)];
    // The board takes a rank's positive counts and a joker's count of exactly one.
    const bool taken = IsRankIndex(kind) ? count > 0 : count == 1;
    // With 3 cards of a rank out, a count of 2 makes 5 and overfills.
    if (taken && static_cast<int64_t>(CountOf(out, kind)) + count > CardsOfKind(kind))
      return true;
  }
  return false;
}

bool ShowsPossibleCounts(const CountBoard& board) {
  const KindCounts out = CardsOut(board);
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const BoardHolder& left = board.Holder(Side::Left, kind);
    const BoardHolder& right = board.Holder(Side::Right, kind);
    if (IsRankIndex(kind)) {
      // The right column fills leftward, so subtracting its negative move adds it: 2 - (-1) = 3
      // played. Own cards also count as out, so played may be lower.
      const int64_t played =
          CellsMoved(left, RankStartX(Side::Left)) - CellsMoved(right, RankStartX(Side::Right));
      if (CountOf(out, kind) < 0 || CountOf(out, kind) > CardsOfKind(kind) ||
          played > CountOf(out, kind)) {
        return false;
      }
    } else if ((left.Visible && right.Visible) ||
               ((left.Visible || right.Visible) && CountOf(out, kind) == 0)) {
      return false;
    }
  }
  return true;
}

bool ShowsPossibleCounts(const BoardReadout& readout) {
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    // The first operand widens the whole sum, so large counts cannot overflow.
    const int64_t shown = int64_t{CountOf(readout.Unseen, kind)} + CountOf(readout.Left, kind) +
                          CountOf(readout.Right, kind);
    if (shown > CardsOfKind(kind))
      return false;
  }
  return true;
}

}  // namespace tallovik
