#pragma once

#include <cstdint>

#include "board/CountBoard.h"
#include "cards/CardCounts.h"
#include "cards/Kinds.h"

namespace tallovik {

// Where everything of the board panel lies, in the panel's own pixels (0, 0 = its top-left).
// The sizes follow from the pictures: rank pictures are 80 x 20 (a 20-pixel card cell for each
// card of the rank), 13 of them, and the two joker pictures 20 x 20.
// One card on the board is one 20-pixel cell of its rank picture.
inline constexpr int32_t kCardCellWidth = 20;
inline constexpr int32_t kRankPictureWidth = kCardsPerRank * kCardCellWidth;  // 80
inline constexpr int32_t kRankPictureHeight = 20;
inline constexpr int32_t kJokerPictureSide = 20;

// Each column is one rank picture wide and tall enough for 13 rank rows of 21 pixels, two joker
// rows of 20 and a margin of 6.
inline constexpr int32_t kColumnWidth = kRankPictureWidth;
inline constexpr int32_t kColumnHeight =
    kRankCount * (kRankPictureHeight + 1) + 2 * kJokerPictureSide + 6;  // 319

// Left opponent's column first, 10-pixel gaps between the columns.
inline constexpr int32_t kLeftColumnX = 2;
inline constexpr int32_t kColumnsTop = 2;
inline constexpr int32_t kUnseenColumnX = kLeftColumnX + kColumnWidth + 10;   // 92
inline constexpr int32_t kRightColumnX = kUnseenColumnX + kColumnWidth + 10;  // 182

// The two black 1-pixel dividers, one in each gap beside the unseen column, from y -1 over the
// full height of the panel.
inline constexpr int32_t kLeftDividerX = kUnseenColumnX - 1;                 // 91
inline constexpr int32_t kRightDividerX = kLeftDividerX + kColumnWidth + 1;  // 172

inline constexpr int32_t kPanelWidth = 3 * kRankPictureWidth + 24;  // 264
inline constexpr int32_t kPanelHeight = 342;

// The status bar lies inside the panel's bevel along its bottom; the window layer draws it.
inline constexpr int32_t kStatusBarTop = 319;
inline constexpr int32_t kStatusBarHeight = 22;

// The lock picture stands in the unseen column, right of the two joker rows.
inline constexpr int32_t kLockIconSide = 32;
inline constexpr int32_t kLockIconColumnX = 32;
inline constexpr int32_t kLockIconColumnY = 5;

// Left edge of a column in the panel.
constexpr int32_t ColumnPanelX(Side column) {
  return column == Side::Left    ? kLeftColumnX
         : column == Side::Right ? kRightColumnX
                                 : kUnseenColumnX;
}

// Rank x at the start of a deal: the unseen column shows all four cells, the opponents' columns
// hold their pictures just outside, left of the left column and right of the right column.
constexpr int32_t RankStartX(Side column) {
  return column == Side::Left ? -kRankPictureWidth : column == Side::Right ? kRankPictureWidth : 0;
}

// Board row (1..15 from the top) of a kind index: strongest first, so big joker, small joker,
// 2, A, then K (row 5) down to 3 (row 15).
constexpr int32_t BoardRowOfKind(int32_t kind) {
  if (kind == kBigJokerIndex)
    return 1;
  if (kind == kSmallJokerIndex)
    return 2;
  if (kind == kTwoIndex)
    return 3;
  if (kind == kAceIndex)
    return 4;
  constexpr int32_t kKingRow = 5;
  return kKingRow + (kLastRankIndex - kind);
}

// Top edge of a kind's pictures in its column: rows are one picture height plus 1 pixel apart.
constexpr int32_t BoardRowY(int32_t kind) {
  const int32_t row = BoardRowOfKind(kind);
  return row + (row - 1) * kRankPictureHeight;
}

}  // namespace tallovik
