#include "imaging/CardScanners.h"

#include <algorithm>
#include <limits>

namespace tallovik {
namespace {

constexpr uint8_t kBlackRed = 0;
constexpr uint8_t kWhiteRed = 255;

// A card's top border is a straight line: more than 60 columns in a row rule out glyph strokes.
constexpr int32_t kTopRowRun = 61;
// Card edges in a band: 30 rows of border line, longer than any glyph stroke.
constexpr int32_t kEdgeRun = 30;
// Probed play edges: 20 rows suffice, since the probe already knows where to look.
constexpr int32_t kProbeRun = 20;
// The last hand card's face is 61 to 120 columns wide; its right edge is searched in that span.
constexpr int32_t kRightEdgeNearest = 60;
constexpr int32_t kRightEdgeFarthest = 120;
constexpr int32_t kRightEdgeRows = 37;
// A play probe looks two columns either side of the expected edge.
constexpr int32_t kProbeReach = 2;
// Rows probed below the play row, and the farthest probe index of a play walk.
constexpr int32_t kProbeDepth = 30;
constexpr int32_t kLastProbeIndex = 20;

// Inclusive span of columns or rows after clipping; empty when last < first.
struct Span {
  int32_t First;
  int32_t Last;
};

// Clips [first, last] to [low, high]. Done in 64-bit so that no bound can overflow.
Span Clip(int64_t first, int64_t last, int64_t low, int64_t high) {
  const int64_t a = std::max(first, low);
  const int64_t b = std::min(last, high);
  if (b < a)
    return Span{0, -1};
  return Span{static_cast<int32_t>(a), static_cast<int32_t>(b)};
}

inline uint8_t RedByte(const uint8_t* row, int32_t x) {
  return row[static_cast<size_t>(x) * Bitmap::kBytesPerPixel + 2];
}

// The Red byte of a pixel read by position, with 64-bit coordinates: anything outside the
// bitmap (including positions past the 32-bit range) reads white, as a position read does.
uint8_t RedAtPosition(const Bitmap& band, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= band.Width() || y >= band.Height())
    return kWhiteRed;
  return band.RedAt(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// Left edge between c and c + 1 over `kProbeRun` rows, with the probe's 64-bit coordinates.
// Rows outside the bitmap read white and so never pass the test; skipping them changes no run,
// which keeps the work bounded by the bitmap's height whatever rows come in.
bool HasProbedEdge(const Bitmap& band, int64_t x, int64_t yTop, int64_t yBottom) {
  const Span rows = Clip(yTop, yBottom, 0, static_cast<int64_t>(band.Height()) - 1);
  for (int64_t c = x - kProbeReach; c <= x + kProbeReach; ++c) {
    int32_t run = 0;
    for (int32_t y = rows.First; y <= rows.Last; ++y) {
      if (RedAtPosition(band, c, y) == kBlackRed && RedAtPosition(band, c + 1, y) == kWhiteRed) {
        if (++run >= kProbeRun)
          return true;
      } else {
        run = 0;
      }
    }
  }
  return false;
}

// First phase of FindPlayEdge: rightmost column of the area holding a right edge (black at x,
// white at x - 1). Clipped so that x - 1 and x lie inside the bitmap.
int32_t RightmostRightEdge(const Bitmap& band, const TRect& area, RowTable& starts) {
  const Span columns = Clip(area.Left, area.Right, 1, static_cast<int64_t>(band.Width()) - 1);
  const Span rows = Clip(area.Top, area.Bottom, 0, static_cast<int64_t>(band.Height()) - 1);
  starts.Fill(band, rows.First, rows.Last);
  for (int32_t x = columns.Last; x >= columns.First; --x) {
    int32_t run = 0;
    for (int32_t i = rows.Last - rows.First; i >= 0; --i) {
      const uint8_t* row = starts[static_cast<size_t>(i)];
      if (RedByte(row, x) == kBlackRed && RedByte(row, x - 1) == kWhiteRed) {
        if (++run >= kEdgeRun)
          return x;
      } else {
        run = 0;
      }
    }
  }
  return 0;
}

// Second phase of FindPlayEdge: leftmost column of the area holding a left edge (black at x,
// white at x + 1). Clipped so that x and x + 1 lie inside the bitmap.
int32_t LeftmostLeftEdge(const Bitmap& band, const TRect& area, RowTable& starts) {
  const Span columns = Clip(area.Left, area.Right, 0, static_cast<int64_t>(band.Width()) - 2);
  const Span rows = Clip(area.Top, area.Bottom, 0, static_cast<int64_t>(band.Height()) - 1);
  starts.Fill(band, rows.First, rows.Last);
  for (int32_t x = columns.First; x <= columns.Last; ++x) {
    int32_t run = 0;
    for (int32_t i = rows.Last - rows.First; i >= 0; --i) {
      const uint8_t* row = starts[static_cast<size_t>(i)];
      if (RedByte(row, x) == kBlackRed && RedByte(row, x + 1) == kWhiteRed) {
        if (++run >= kEdgeRun)
          return x;
      } else {
        run = 0;
      }
    }
  }
  return 0;
}

}  // namespace

int32_t FindCardTopRow(const Bitmap& band, const TRect& area) {
  RowTable starts;
  return FindCardTopRow(band, area, starts);
}

int32_t FindCardTopRow(const Bitmap& band, const TRect& area, RowTable& starts) {
  // Clipped: rows stop one above the last so that the row below (y + 1) is always inside.
  const Span columns = Clip(area.Left, area.Right, 0, static_cast<int64_t>(band.Width()) - 1);
  const Span rows = Clip(area.Top, area.Bottom, 0, static_cast<int64_t>(band.Height()) - 2);
  if (columns.Last < columns.First || rows.Last < rows.First)
    return 0;
  starts.Fill(band, rows.First, rows.Last + 1);
  for (int32_t i = 0; i <= rows.Last - rows.First; ++i) {
    const uint8_t* row = starts[static_cast<size_t>(i)];
    const uint8_t* below = starts[static_cast<size_t>(i) + 1];
    int32_t run = 0;
    for (int32_t x = columns.First; x <= columns.Last; ++x) {
      if (RedByte(row, x) == kBlackRed && RedByte(below, x) == kWhiteRed) {
        if (++run >= kTopRowRun)
          return rows.First + i;
      } else {
        run = 0;
      }
    }
  }
  return 0;
}

int32_t FindCardEdges(const Bitmap& band, const TRect& area, SlotArray& slots) {
  RowTable starts;
  return FindCardEdges(band, area, slots, starts);
}

int32_t FindCardEdges(const Bitmap& band, const TRect& area, SlotArray& slots, RowTable& starts) {
  // Clipped: columns stop one short of the right border so that x + 1 is always inside.
  const Span columns = Clip(area.Left, area.Right, 0, static_cast<int64_t>(band.Width()) - 2);
  const Span rows = Clip(area.Top, area.Bottom, 0, static_cast<int64_t>(band.Height()) - 1);
  starts.Fill(band, rows.First, rows.Last);
  int32_t count = 0;
  for (int32_t x = columns.First; x <= columns.Last; ++x) {
    int32_t run = 0;
    for (const uint8_t* row : starts) {
      if (RedByte(row, x) == kBlackRed && RedByte(row, x + 1) == kWhiteRed) {
        if (++run >= kEdgeRun) {
          // Edges past the last slot are still counted, so callers see the true number.
          if (count < kSlotCount)
            slots[static_cast<size_t>(count)].EdgeX = x;
          ++count;
          break;
        }
      } else {
        run = 0;
      }
    }
  }
  return count;
}

int32_t FindPlayEdge(const Bitmap& band, const TRect& area) {
  RowTable starts;
  return FindPlayEdge(band, area, starts);
}

int32_t FindPlayEdge(const Bitmap& band, const TRect& area, RowTable& starts) {
  // The side is decided by the area as given; both phases clip it to the bitmap (see there).
  const int32_t half = band.Width() / 2;
  if (area.Left >= half) {
    const int32_t x = RightmostRightEdge(band, area, starts);
    if (x != 0)
      return x;
  }
  return LeftmostLeftEdge(band, area, starts);
}

int32_t FindCardRightEdge(const Bitmap& band, int32_t y0, int32_t x0) {
  // Pixels are read by position (outside reads white); coordinates are 64-bit so that an
  // extreme x0 or y0 cannot overflow.
  const int64_t nearest = static_cast<int64_t>(x0) + kRightEdgeNearest;
  for (int64_t x = static_cast<int64_t>(x0) + kRightEdgeFarthest; x >= nearest; --x) {
    int32_t run = 0;
    for (int64_t y = y0; y < static_cast<int64_t>(y0) + kRightEdgeRows; ++y) {
      if (RedAtPosition(band, x, y) == kBlackRed && RedAtPosition(band, x - 1, y) == kWhiteRed) {
        if (++run >= kEdgeRun) {
          // A hit is a black pixel, so x lies inside the bitmap and fits 32 bits.
          return x > nearest ? static_cast<int32_t>(x) : 0;
        }
      } else {
        run = 0;
      }
    }
  }
  return 0;
}

int32_t ProbeEdgeAt(const Bitmap& band, int32_t x, int32_t yTop, int32_t yBottom) {
  if (x <= 0)
    return 0;
  return HasProbedEdge(band, x, yTop, yBottom) ? x : 0;
}

int32_t CollectPlayEdges(const Bitmap& band, int32_t rowY, int32_t xStart, int32_t firstIndex,
                         int32_t pitch, SlotArray& leftSlots, SlotArray& rightSlots) {
  const bool leftSide = xStart <= band.Width() / 2;
  const int64_t step = leftSide ? pitch : -static_cast<int64_t>(pitch);
  const int64_t yBottom = static_cast<int64_t>(rowY) + kProbeDepth;
  std::array<int32_t, kSlotCount> edges{};
  int32_t count = 0;
  // The walk stops at the first miss, at a probe position past the 32-bit range (EdgeX could not
  // hold it), and when the slots are full (only possible with a first index below 1).
  for (int64_t k = firstIndex; k <= kLastProbeIndex && count < kSlotCount; ++k) {
    const int64_t x = xStart + (k - 1) * step;
    if (x <= 0 || x > std::numeric_limits<int32_t>::max())
      break;
    if (!HasProbedEdge(band, x, rowY, yBottom))
      break;
    edges[static_cast<size_t>(count++)] = static_cast<int32_t>(x);
  }
  for (int32_t i = 0; i < count; ++i) {
    if (leftSide) {
      leftSlots[static_cast<size_t>(i)].EdgeX = edges[static_cast<size_t>(i)];
    } else {
      rightSlots[static_cast<size_t>(i)].EdgeX = edges[static_cast<size_t>(count - 1 - i)];
    }
  }
  return count;
}

}  // namespace tallovik
