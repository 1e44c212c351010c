/*
 * Reads the counts back from the state of the board's holders, not from drawn pixels. ReadBoard
 * measures each holder by its visibility, position and picture size, and stores the cells in view
 * by column and kind. BoardReadoutText then turns such a readout into one line of text.
 */
#include "board/BoardReadout.h"

#include "board/BoardLayout.h"

namespace tallovik {
namespace {

// Whole 20-pixel cells of the holder's picture that lie inside its column. Positions may be
// anywhere in the 32-bit range, so the cell bounds are formed in 64 bits.
int32_t CellsInView(const BoardHolder& holder) {
  if (!holder.Visible)
    return 0;
  const int64_t top = holder.Y;
  const int64_t bottom = top + holder.Picture.Height();
  // Height is all or nothing: a picture even one row above or below its column counts no cells.
  // Without the height test, an empty picture would pass the bounds.
  if (top < 0 || bottom > kColumnHeight || holder.Picture.Height() == 0)
    return 0;
  int32_t cells = 0;
  for (int32_t cell = 0; cell < holder.Picture.Width() / kCardCellWidth; ++cell) {
    const int64_t left =
        static_cast<int64_t>(holder.X) + static_cast<int64_t>(cell) * kCardCellWidth;
    // A rank picture 80 wide at X = -40 has cells at -40, -20, 0 and 20; the first two start left
    // of the column and are not counted.
    if (left >= 0 && left + kCardCellWidth <= kColumnWidth)
      ++cells;
  }
  return cells;
}

void AppendCounts(std::string& text, const char* name, const KindCounts& counts) {
  text += name;
  text += '=';
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    if (kind > 0)
      text += ',';
    text += std::to_string(CountOf(counts, kind));
  }
}

}  // namespace

BoardReadout ReadBoard(const CountBoard& board) {
  BoardReadout readout;
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    CountOf(readout.Unseen, kind) = CellsInView(board.Holder(kUnseenColumn, kind));
    CountOf(readout.Left, kind) = CellsInView(board.Holder(Side::Left, kind));
    CountOf(readout.Right, kind) = CellsInView(board.Holder(Side::Right, kind));
  }
  return readout;
}

std::string BoardReadoutText(const BoardReadout& readout) {
  std::string text;
  AppendCounts(text, "unseen", readout.Unseen);
  AppendCounts(text, " left", readout.Left);
  AppendCounts(text, " right", readout.Right);
  return text;
}

}  // namespace tallovik
