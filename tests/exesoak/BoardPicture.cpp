#include "exesoak/BoardPicture.h"

#include <cstring>

#include "board/BoardLayout.h"
#include "board/BoardRenderer.h"
#include "board/CountBoard.h"
#include "board/LockIcon.h"
#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "recognition/CardPictures.h"

namespace tallovik::testing {
namespace {

// Rank pictures stand at whole-card offsets from one picture width left of the column (-80) to
// one right of it (+80); further out they show nothing, as when hidden.
constexpr int32_t kPositions = 2 * kCardsPerRank + 1;  // 9
constexpr int32_t PositionX(int32_t index) {
  return (index - kPositions / 2) * kCardCellWidth;
}

// A board with every picture shown (or none), every rank picture at `rankX` in its column.
CountBoard BoardAt(bool shown, int32_t rankX, const CardPictures& pictures) {
  CountBoard board;
  BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  for (const Side column : kSides) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      BoardHolder& holder = board.Holder(column, kind);
      holder.Visible = shown;
      if (IsRankIndex(kind))
        holder.X = rankX;
    }
  }
  return board;
}

// Whether the rows top .. top + height - 1, columns left .. left + width - 1 of the panel
// (panel coordinates) look the same in both pictures; `shown` starts at panel row firstRow.
bool SameArea(const Bitmap& panel, const Bitmap& shown, int32_t firstRow, int32_t left, int32_t top,
              int32_t width, int32_t height) {
  const int32_t shownTop = top - firstRow;
  if (left < 0 || shownTop < 0 || left + width > shown.Width() ||
      shownTop + height > shown.Height() || left + width > panel.Width() ||
      top + height > panel.Height()) {
    return false;  // the area is not wholly in the picture: no reading
  }
  const size_t bytes = static_cast<size_t>(width) * Bitmap::kBytesPerPixel;
  const size_t offset = static_cast<size_t>(left) * Bitmap::kBytesPerPixel;
  for (int32_t y = 0; y < height; ++y) {
    if (std::memcmp(panel.Row(top + y) + offset, shown.Row(shownTop + y) + offset, bytes) != 0)
      return false;
  }
  return true;
}

// Whole card cells of an 80-pixel picture at `x` inside its column.
int32_t CellsInView(int32_t x) {
  int32_t cells = 0;
  for (int32_t cell = 0; cell < kCardsPerRank; ++cell) {
    const int32_t left = x + cell * kCardCellWidth;
    if (left >= 0 && left + kCardCellWidth <= kColumnWidth)
      ++cells;
  }
  return cells;
}

}  // namespace

BoardPictureReader::BoardPictureReader() {
  const CardPictures pictures = MakeCardPictures();
  RenderBoardPanel(BoardAt(false, 0, pictures), LockIconPicture(), hiddenPanel_);
  for (int32_t index = 0; index < kPositions; ++index) {
    RenderBoardPanel(BoardAt(true, PositionX(index), pictures), LockIconPicture(),
                     panelsAtPosition_[index]);
  }
}

std::optional<BoardReadout> BoardPictureReader::Read(const Bitmap& shown,
                                                     int32_t firstPanelRow) const {
  BoardReadout readout;
  for (const Side column : kSides) {
    KindCounts& counts = column == Side::Left    ? readout.Left
                         : column == Side::Right ? readout.Right
                                                 : readout.Unseen;
    const int32_t left = ColumnPanelX(column);
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      const int32_t top = kColumnsTop + BoardRowY(kind);
      const auto same = [&](const Bitmap& panel) {
        return SameArea(panel, shown, firstPanelRow, left, top, kColumnWidth, kRankPictureHeight);
      };
      int32_t found = -1;
      if (same(hiddenPanel_)) {
        found = 0;
      } else if (!IsRankIndex(kind)) {
        found = same(panelsAtPosition_[kPositions / 2]) ? 1 : -1;  // jokers do not move
      } else {
        for (int32_t index = 0; index < kPositions && found < 0; ++index) {
          if (same(panelsAtPosition_[index]))
            found = CellsInView(PositionX(index));
        }
      }
      if (found < 0)
        return std::nullopt;
      CountOf(counts, kind) = found;
    }
  }
  return readout;
}

}  // namespace tallovik::testing
