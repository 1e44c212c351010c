#include "imaging/GlyphBox.h"

#include <algorithm>
#include <cstdint>

namespace tallovik {
namespace {

// How far each search looks: the glyph's top margin lies in the first 16 rows of the strip, its
// left margin in the first 11 columns, and its bottom margin at least 5 rows below the top.
constexpr int64_t kTopRows = 16;
constexpr int64_t kLeftColumns = 11;
constexpr int64_t kMinGlyphRows = 5;
// The right margin is searched from two columns past the middle of the strip.
constexpr int64_t kRightSearchOffset = 2;
// A run is never negative, so this "whole width" never ends a search early.
constexpr int64_t kNoEarlyEnd = -1;

// White test over the band's rows 0 to the area's last row, since a search that finds nothing
// falls back to row 0 and the later searches start from there. Rows are found from the first one
// by the stride (they lie end to end), so the test needs no table of its own. A pixel outside the
// band is not white: it ends a run, so nothing outside the band is ever read.
class WhiteTest {
 public:
  WhiteTest(const Bitmap& band, int64_t lastRow)
      : width_(band.Width()),
        rowCount_(std::max<int64_t>(
            0, std::min<int64_t>(lastRow, static_cast<int64_t>(band.Height()) - 1) + 1)),
        stride_(band.RowStrideInBytes()),
        bytes_(band.Bytes().data()) {}

  bool operator()(int64_t x, int64_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= rowCount_)
      return false;
    return bytes_[y * stride_ + x * Bitmap::kBytesPerPixel + 2] == 255;
  }

  int64_t Width() const { return width_; }
  int64_t RowCount() const { return rowCount_; }

 private:
  int64_t width_;
  int64_t rowCount_;
  int64_t stride_;
  const uint8_t* bytes_;
};

// White pixels in a line from (x, y) by (dx, dy) steps, at most `limit` of them.
int64_t WhiteRun(const WhiteTest& white, int64_t x, int64_t y, int64_t dx, int64_t dy,
                 int64_t limit) {
  int64_t run = 0;
  while (run < limit && white(x + run * dx, y + run * dy))
    ++run;
  return run;
}

// Best index of [first, last] by `runAt`, where ties go to the later index (>=), the best starts
// at run 0 and index 0, and the search ends early at an index whose run equals `whole`. Indices
// outside [inFirst, inLast] have run 0 and are taken as blocks, so a range far past the band costs
// nothing; the answer is the same as visiting them one by one.
template <typename RunAt>
int64_t LastLongest(int64_t first, int64_t last, int64_t inFirst, int64_t inLast, int64_t whole,
                    RunAt runAt) {
  int64_t best = 0;
  int64_t found = 0;
  // Indices before the band: all run 0, so the last of them is the best so far, unless a whole
  // width of 0 ends the search at the very first.
  const int64_t beforeLast = std::min(last, inFirst - 1);
  if (first <= beforeLast) {
    if (whole == 0)
      return first;
    found = beforeLast;
  }
  for (int64_t i = std::max(first, inFirst); i <= std::min(last, inLast); ++i) {
    const int64_t run = runAt(i);
    if (run >= best) {
      best = run;
      found = i;
    }
    if (run == whole)
      return found;
  }
  // Indices past the band: run 0 again; the last of them wins only if nothing beat 0.
  const int64_t afterFirst = std::max(first, inLast + 1);
  if (afterFirst <= last) {
    if (whole == 0)
      return afterFirst;
    if (best == 0)
      found = last;
  }
  return found;
}

}  // namespace

TRect LocateGlyphBox(const Bitmap& band, const TRect& area) {
  // Bounds in 64-bit: the searches step past the area's edges (T + 15, L + 10, Top + 5), which
  // must not overflow whatever area comes in. Every result is a white pixel's row or column, a
  // bound of the area, or 0, so each fits 32 bits again.
  const int64_t l = area.Left;
  const int64_t t = area.Top;
  const int64_t r = area.Right;
  const int64_t b = area.Bottom;
  const WhiteTest white(band, std::max(b, t + kTopRows - 1));

  // Top: of rows T..T+15, the one white furthest leftwards from R; ties keep the upper row.
  int64_t best = 0;
  int64_t top = 0;
  for (int64_t y = t; y < t + kTopRows; ++y) {
    const int64_t run = WhiteRun(white, r, y, -1, 0, r - l + 1);
    if (run > best) {
      best = run;
      top = y;
    }
  }

  // Left: of columns L..L+10, the one white furthest down from T; ties keep the leftmost.
  best = 0;
  int64_t left = 0;
  for (int64_t x = l; x < l + kLeftColumns; ++x) {
    const int64_t run = WhiteRun(white, x, t, 0, 1, b - t + 1);
    if (run > best) {
      best = run;
      left = x;
    }
  }

  // Right: of columns S..R, the one white furthest down from Top; ties go to the rightmost.
  const int64_t s = l + (r - l + 1) / 2 + kRightSearchOffset;
  const int64_t right = LastLongest(s, r, 0, white.Width() - 1, kNoEarlyEnd, [&](int64_t x) {
    return WhiteRun(white, x, top, 0, 1, b - top + 1);
  });

  // Bottom: of rows Top+5..B, the first white right across Left..Right, else the lowest of the
  // rows white furthest rightwards from Left. No row to examine leaves 0.
  const int64_t bottom =
      LastLongest(top + kMinGlyphRows, b, 0, white.RowCount() - 1, right - left + 1,
                  [&](int64_t y) { return WhiteRun(white, left, y, 1, 0, right - left + 1); });

  return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
}

}  // namespace tallovik
