#pragma once

#include <cstdint>

#include "cards/Side.h"
#include "imaging/IntegerMath.h"
#include "imaging/Rect.h"

// Where the ticks look in their bands, in one place so that the ticks and the tests that check the
// table against them use the same areas. Strip coordinates; all four bounds of an area are inside,
// as the scanners and the glyph box read them. `rowY` is a cards' top row as FindCardTopRow gives
// it: the black row just above the cards' top edge.
namespace tallovik {

// Every card edge run starts 5 rows below the top row (clear of the rounded corners) and the edge
// scanners read 36 rows from there, over the glyph and the suit pip under it.
inline constexpr int32_t kEdgeRunTop = 5;
inline constexpr int32_t kEdgeRunBottom = 40;

// The first rows of the card-row searches: the hand's and the play's rows are looked for from 10
// rows below their strip's top, the raised bottom cards' (which stand higher) from 5.
inline constexpr int32_t kRowSearchTop = 10;
inline constexpr int32_t kRaisedRowSearchTop = 5;

// Which rows found by FindCardTopRow (0 for none) the ticks take; each tick tests against the
// first row of a search, so the two differ:
// - the hand tick takes a hand or raised row only below row 5, the raised row search's first
//   row: a raised row found there is refused, and for the hand row, searched from row 10, the
//   test refuses only "none";
// - the play tick takes a row from row 10, its own search's first row, on, and keeps it for the
//   deal only below that row: a row found at exactly 10 is used in the tick that found it and
//   looked for again in the next.
constexpr bool TakesHandRow(int32_t rowY) {
  return rowY > kRaisedRowSearchTop;
}
constexpr bool TakesPlayRow(int32_t rowY) {
  return rowY >= kRowSearchTop;
}
constexpr bool KeepsPlayRow(int32_t rowY) {
  return rowY > kRowSearchTop;
}

// The hand's top row: the right part (from 58 %) of the strip's upper half, where the row of
// cards is long and straight; 10 rows below the strip's top and 20 columns before its end.
inline TRect HandRowArea(int32_t stripWidth, int32_t stripHeight) {
  return TRect{PercentOf(stripWidth, 58), kRowSearchTop, stripWidth - 20, stripHeight / 2};
}

// The hand's 17 left edges: from 6 % of the width (clear of the table's border) to 20 columns
// before the end.
inline TRect HandEdgeArea(int32_t stripWidth, int32_t handRowY) {
  return TRect{PercentOf(stripWidth, 6), handRowY + kEdgeRunTop, stripWidth - 20,
               handRowY + kEdgeRunBottom};
}

// The new-deal detector's band: the left part of the hand row (2 % to 25 %), which is empty between
// deals and where the first cards of a new deal land.
inline TRect NewDealArea(int32_t stripWidth, int32_t handRowY) {
  return TRect{PercentOf(stripWidth, 2), handRowY + kEdgeRunTop, PercentOf(stripWidth, 25),
               handRowY + kEdgeRunBottom};
}

// The landlord's row of 20 cards, and the raised bottom cards' edges under their own top row: the
// whole row, from 2 % to 10 columns before the end (a row of 20 reaches further than one of 17).
inline TRect LandlordEdgeArea(int32_t stripWidth, int32_t rowY) {
  return TRect{PercentOf(stripWidth, 2), rowY + kEdgeRunTop, stripWidth - 10,
               rowY + kEdgeRunBottom};
}

// The raised bottom cards' top row: above the hand's top row (5 rows clear of it and of the
// strip's top), across the landlord's row.
inline TRect RaisedRowArea(int32_t stripWidth, int32_t handRowY) {
  return TRect{PercentOf(stripWidth, 2), kRaisedRowSearchTop, stripWidth - 10, handRowY - 5};
}

// The play row: the upper 36 % of the play strip, 10 pixels in from its left, top and right.
inline TRect PlayRowArea(int32_t stripWidth, int32_t stripHeight) {
  return TRect{10, kRowSearchTop, stripWidth - 20, PercentOf(stripHeight, 36)};
}

// The two opponents' groups of played cards (Side::Left and Side::Right; the functions below take
// any other side as the right): the left one starts at the left and grows to the right, the right
// one ends at the right and grows to the left.

// Where a group's outer edge is looked for: the left group's leftmost card starts between 2 % and
// 15 % of the width; the right group's rightmost card ends between 74 % of the width and 20
// columns before the end.
inline TRect PlayEdgeArea(Side side, int32_t stripWidth, int32_t playRowY) {
  if (side == Side::Left) {
    return TRect{PercentOf(stripWidth, 2), playRowY + kEdgeRunTop, PercentOf(stripWidth, 15),
                 playRowY + kEdgeRunBottom};
  }
  return TRect{PercentOf(stripWidth, 74), playRowY + kEdgeRunTop, stripWidth - 20,
               playRowY + kEdgeRunBottom};
}

// The left edge of the group's outer card, where the edge walk starts: the left group's outer edge
// is already a left edge; the right group's is its last card's right edge, one card width on.
inline int32_t OuterCardX(Side side, int32_t outerEdgeX, int32_t cardWidth) {
  if (side == Side::Left)
    return outerEdgeX;
  return SaturatedInt32(int64_t{outerEdgeX} - cardWidth);
}

// Four of a kind and the joker pair lie with fewer edges showing at the pitch than they have
// cards; a probe at the group's far end tells their size. For a group of `cards` cards whose outer
// card's left edge is `outerCardX`, the left side probes one card width past the left edge of the
// group's last card, the right side at the left edge of its first card.
inline int32_t FarProbeX(Side side, int32_t outerCardX, int32_t cardWidth, int32_t pitch,
                         int32_t cards) {
  const int64_t span = int64_t{cards - 1} * pitch;
  if (side == Side::Left)
    return SaturatedInt32(int64_t{outerCardX} + cardWidth + span);
  return SaturatedInt32(int64_t{outerCardX} - span);
}

// The size of the group that a far-end probe result says it is (the inverse of FarProbeX), or 0
// when the probe found no edge.
inline int32_t ProbedCards(Side side, int32_t probeX, int32_t outerCardX, int32_t cardWidth,
                           int32_t pitch) {
  if (probeX <= 0 || pitch <= 0)
    return 0;
  const int64_t span =
      side == Side::Left ? int64_t{probeX} - outerCardX - cardWidth : int64_t{outerCardX} - probeX;
  return static_cast<int32_t>(span / pitch + 1);
}

// The far-end probes look a little deeper than the regular edge walk (rows + 30): the cards they
// look for may be covered higher up.
inline int32_t FarProbeBottom(int32_t playRowY) {
  return playRowY + 38;
}

// A card's glyph lies in the corner left uncovered by the next card: from one column right of its
// own left edge to two columns left of the next card's, 2 to 35 rows below the top row.
// The next edge may lie past the 32-bit range (an edge plus a pitch); the area's right bound then
// saturates.
inline TRect GlyphArea(int32_t edgeX, int64_t nextEdgeX, int32_t rowY) {
  return TRect{edgeX + 1, rowY + 2, SaturatedInt32(nextEdgeX - 2), rowY + 35};
}

// A found glyph box holds a glyph only when it is at least 6 wide and 11 high between its bounds;
// a smaller one is a corner of nothing. Differences in 64 bits: a box found from an odd search area
// may hold far-apart bounds.
inline bool HoldsGlyph(const TRect& box) {
  const int64_t width = int64_t{box.Right} - box.Left;
  const int64_t height = int64_t{box.Bottom} - box.Top;
  return width >= 6 && height >= 11;
}

}  // namespace tallovik
