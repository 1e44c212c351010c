#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/CardSlot.h"
#include "imaging/Rect.h"
#include "imaging/RowTable.h"

namespace tallovik {

// Scanners over a binarised band. They test the Red byte alone: 0 is black, 255 white, any
// other value neither. Areas are TRects whose four bounds are inside. A result of 0 means
// nothing was found. Each documents at its definition how it treats an area or coordinate that
// reaches past the bitmap; none of them reads or writes outside it. The row-reading scanners come
// twice: with a caller's RowTable, which they refill (no allocation once it is large enough:
// the ticks pass the tracker's), and without, using one of their own (the form the tests, the
// fuzzers and the benchmarks call).

// Topmost row y of the area with more than 60 consecutive columns black at y and white at y + 1.
int32_t FindCardTopRow(const Bitmap& band, const TRect& area);
int32_t FindCardTopRow(const Bitmap& band, const TRect& area, RowTable& rows);

// Counts the columns of the area that hold a run of 30 rows black at x and white at x + 1, and
// stores their x, in increasing order, in slots[0..].EdgeX. Counting goes on past the last slot;
// no slot past the last one is written.
int32_t FindCardEdges(const Bitmap& band, const TRect& area, SlotArray& slots);
int32_t FindCardEdges(const Bitmap& band, const TRect& area, SlotArray& slots, RowTable& rows);

// Outer edge of a played group: in the right half (area.Left >= Width / 2) the rightmost right
// edge first, else (or when that finds nothing) the leftmost left edge; runs of 30 rows.
int32_t FindPlayEdge(const Bitmap& band, const TRect& area);
int32_t FindPlayEdge(const Bitmap& band, const TRect& area, RowTable& rows);

// Right edge of the last hand card: the rightmost column from x0 + 120 down to x0 + 60 with a run
// of 30 rows (y0..y0 + 36) black at x and white at x - 1; a hit at x0 + 60 counts as none.
int32_t FindCardRightEdge(const Bitmap& band, int32_t y0, int32_t x0);

// Walks from xStart at the given pitch (rightwards on the left side, xStart <= Width / 2;
// leftwards on the right side), probing rows rowY..rowY + 30 for a left card edge, and stops at
// the first miss. The edges found land in leftSlots (in the order found) or rightSlots (reversed),
// so either array ends up ordered by increasing x. Returns how many were found: at most 20 from a
// first index of 1 or more, at most 25 (the slots) from a lower one.
int32_t CollectPlayEdges(const Bitmap& band, int32_t rowY, int32_t xStart, int32_t firstIndex,
                         int32_t pitch, SlotArray& leftSlots, SlotArray& rightSlots);

// x when a left card edge (black at c, white at c + 1, 20 rows in a row between yTop and yBottom)
// lies in one of the columns x - 2 .. x + 2; 0 otherwise, and 0 for x <= 0.
int32_t ProbeEdgeAt(const Bitmap& band, int32_t x, int32_t yTop, int32_t yBottom);

}  // namespace tallovik
