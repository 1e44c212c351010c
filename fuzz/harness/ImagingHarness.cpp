// Every imaging routine on any bitmap, checked against what its header promises.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FuzzBitmaps.h"
#include "Harnesses.h"
#include "imaging/Binarize.h"
#include "imaging/CardScanners.h"
#include "imaging/GlyphBox.h"
#include "imaging/GlyphTrim.h"
#include "imaging/RectCopy.h"
#include "imaging/Resample.h"

namespace tallovik::fuzz {
namespace {

// The hand band of the widest and highest table window, with some room.
constexpr int32_t kMaxBandWidth = 800;
constexpr int32_t kMaxBandHeight = 200;

// Reads the Red byte alone. On a binarised band the three bytes agree; on raw colours a pixel with
// Red strictly between 0 and 255 is neither black nor white here. A point outside the bitmap is
// not black.
bool IsBlack(const Bitmap& b, int64_t x, int64_t y) {
  return b.Contains(static_cast<int32_t>(x), static_cast<int32_t>(y)) &&
         b.RedAt(static_cast<int32_t>(x), static_cast<int32_t>(y)) == 0;
}
// As a pixel read by position: outside the bitmap reads white.
bool IsWhite(const Bitmap& b, int64_t x, int64_t y) {
  return !b.Contains(static_cast<int32_t>(x), static_cast<int32_t>(y)) ||
         b.RedAt(static_cast<int32_t>(x), static_cast<int32_t>(y)) == 255;
}

// The clipped source of a copy: the part of the box inside the bitmap, or nothing for an
// inverted box or one wholly outside.
bool ClippedBox(const Bitmap& source, const TRect& box, TRect& clipped) {
  if (box.Right < box.Left || box.Bottom < box.Top)
    return false;
  // An empty bitmap needs no special case: width 0 gives right = -1, which is less than left, so
  // nothing remains. On a 48 x 48 bitmap the box -5..10 by 40..60 becomes 0..10 by 40..47.
  const int64_t left = std::max<int64_t>(box.Left, 0);
  const int64_t top = std::max<int64_t>(box.Top, 0);
  const int64_t right = std::min<int64_t>(box.Right, int64_t{source.Width()} - 1);
  const int64_t bottom = std::min<int64_t>(box.Bottom, int64_t{source.Height()} - 1);
  if (right < left || bottom < top)
    return false;
  clipped = TRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
  return true;
}

bool EqualsPartOf(const Bitmap& part, const Bitmap& source, const TRect& clipped) {
  if (part.Width() != clipped.Right - clipped.Left + 1 ||
      part.Height() != clipped.Bottom - clipped.Top + 1) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(part.RowStrideInBytes());
  for (int32_t y = 0; y < part.Height(); ++y) {
    const uint8_t* from =
        source.Row(clipped.Top + y) + size_t{3} * static_cast<size_t>(clipped.Left);
    if (std::memcmp(part.Row(y), from, rowBytes) != 0)
      return false;
  }
  return true;
}

void CheckCopies(FuzzInput& in, const Bitmap& source, Findings& findings) {
  const TRect box = TakeRect(in, source.Width(), source.Height());
  Bitmap copy(3, 3, kRed);  // stale contents must not survive
  CopyRectToBitmap(source, box, copy);
  TRect clipped;
  if (ClippedBox(source, box, clipped)) {
    findings.Check(EqualsPartOf(copy, source, clipped), "a copy equals the clipped source");
  } else {
    findings.Check(copy.IsEmpty(), "a copy of an inverted or outside box is empty");
  }
  Bitmap cropped = source;
  // The crop takes left, right, top, bottom, which is not the order of the TRect built in
  // ClippedBox. The comparison below also covers a box with nothing inside, where the crop must
  // match the copy too.
  CropBitmapTo(box.Left, box.Right, box.Top, box.Bottom, cropped);
  findings.Check(cropped == copy, "a crop equals the copy of the same box");
}

// Recomputes the expected value of each pixel from the source and compares it with
// BinarizeBitmap's result. A pixel that meets no colour rule takes the value of the pixel before
// it. That carry starts as white and runs on from the end of one row to the start of the next.
void CheckBinarize(const Bitmap& source, Findings& findings) {
  Bitmap bw = source;
  BinarizeBitmap(bw);
  findings.Check(bw.Width() == source.Width() && bw.Height() == source.Height(),
                 "binarisation keeps the size");
  // Read through row pointers: this runs over every pixel of every input.
  uint8_t carried = 255;
  bool pure = true;
  bool rules = true;
  for (int32_t y = 0; y < source.Height(); ++y) {
    const uint8_t* in = source.Row(y);
    const uint8_t* out = bw.Row(y);
    for (int32_t x = 0; x < source.Width(); ++x, in += 3, out += 3) {
      const int32_t blue = in[0];
      const int32_t green = in[1];
      const int32_t red = in[2];
      pure = pure && out[0] == out[1] && out[1] == out[2] && (out[0] == 0 || out[0] == 255);
      // Grey 200 gives m = 200 and turns white; grey 90 gives (90 + 90) / 3 = 60, under 80, and
      // turns black; grey 120 meets neither test and carries. The divisions drop fractions, which
      // matters at the thresholds.
      const int32_t m = (blue + green) / 2;
      uint8_t expected = carried;
      if (m > 160 && red > 100)
        expected = 255;
      else if ((red < 100 && (red + m) / 3 < 80) || (red > 180 && m < 100))
        expected = 0;
      rules = rules && out[2] == expected;
      // The carry follows the routine's own output rather than the expected value, so one wrong
      // pixel does not make the pixels that carry from it look wrong as well.
      carried = out[2];
    }
  }
  findings.Check(pure, "a binarised picture is pure black and white");
  findings.Check(rules, "bright pixels turn white, dark and red ones black, others carry");
}

// Left edges (black at x, white at x + 1) or right edges (black at x, white at x - 1) over
// `run` rows from y.
bool EdgeRun(const Bitmap& b, int64_t x, int64_t y, int32_t run, int32_t whiteSide) {
  for (int64_t r = y; r < y + run; ++r) {
    if (!IsBlack(b, x, r) || !IsWhite(b, x + whiteSide, r))
      return false;
  }
  return true;
}
bool EdgeInColumn(const Bitmap& b, int64_t x, int64_t top, int64_t bottom, int32_t run,
                  int32_t whiteSide) {
  // The whole run has to fit in the rows shared by the range and the bitmap: with rows 0..29 a run
  // of 30 can start at row 0 alone, with rows 0..28 nowhere. The 64-bit sums keep extreme bounds
  // from overflowing.
  for (int64_t y = std::max<int64_t>(top, 0);
       y + run - 1 <= std::min<int64_t>(bottom, b.Height() - 1); ++y) {
    if (EdgeRun(b, x, y, run, whiteSide))
      return true;
  }
  return false;
}

void CheckScanners(FuzzInput& in, const Bitmap& source, Findings& findings) {
  Bitmap band = source;
  BinarizeBitmap(band);
  // Now and then the raw colours: the scanners must cope with bytes that are neither 0 nor 255.
  if (in.Byte() % 4 == 0)
    band = source;
  const int32_t width = band.Width();
  const int32_t height = band.Height();

  const TRect area = TakeRect(in, width, height);
  const int32_t topRow = FindCardTopRow(band, area);
  // 0 stands for no answer, so it is accepted without looking at the picture.
  if (topRow != 0) {
    bool run = topRow >= area.Top && topRow <= area.Bottom;
    int32_t longest = 0;
    int32_t current = 0;
    for (int64_t x = std::max<int64_t>(area.Left, 0);
         run && x <= std::min<int64_t>(area.Right, width - 1); ++x) {
      // Counts neighbouring black pixels with white right below, and starts again from 0 at one
      // that fails; 61 in a row is the least that passes. On the last row the pixel below is
      // outside and reads white.
      current = IsBlack(band, x, topRow) && IsWhite(band, x, int64_t{topRow} + 1) ? current + 1 : 0;
      longest = std::max(longest, current);
    }
    findings.Check(run && longest > 60, "a card top row lies in the area and has its run");
  }

  SlotArray slots;
  // A value no valid edge can take, since edges must be 0 or more; it marks the slots the scanner
  // left alone.
  for (CardSlot& slot : slots)
    slot.EdgeX = -7;
  const int32_t edges = FindCardEdges(band, area, slots);
  bool ordered = edges >= 0;
  for (int32_t i = 0; ordered && i < std::min(edges, kSlotCount); ++i) {
    const int32_t x = slots[static_cast<size_t>(i)].EdgeX;
    // x stops before the last column, so the white side at x + 1 is a real pixel of the band.
    // Neighbours must rise strictly, so an edge reported twice in a row is caught.
    ordered = x >= area.Left && x <= area.Right && x >= 0 && x < width - 1 &&
              (i == 0 || x > slots[static_cast<size_t>(i - 1)].EdgeX) &&
              EdgeInColumn(band, x, area.Top, area.Bottom, 30, 1);
  }
  for (int32_t i = std::max(edges, 0); ordered && i < kSlotCount; ++i)
    ordered = slots[static_cast<size_t>(i)].EdgeX == -7;
  findings.Check(ordered, "card edges are ordered, inside, real, and no further slot is written");

  const int32_t playEdge = FindPlayEdge(band, area);
  findings.Check(playEdge == 0 || (playEdge >= area.Left && playEdge <= area.Right &&
                                   playEdge >= 0 && playEdge < width),
                 "a play edge lies inside the area and the band");

  const int32_t y0 = in.Coordinate(height);
  const int32_t x0 = in.Coordinate(width);
  const int32_t rightEdge = FindCardRightEdge(band, y0, x0);
  // From x0 = 10 the answer must lie in 71..130. The 37 rows from y0 to y0 + 36 leave eight starts
  // for a run of 30, fewer where the bitmap cuts them off. The white side is on the left here. The
  // sums are 64-bit because x0 and y0 may be extremes of the 32-bit range.
  findings.Check(rightEdge == 0 || (int64_t{rightEdge} > int64_t{x0} + 60 &&
                                    int64_t{rightEdge} <= int64_t{x0} + 120 && rightEdge < width &&
                                    EdgeInColumn(band, rightEdge, y0, int64_t{y0} + 36, 30, -1)),
                 "a hand's right edge lies 61..120 right of its start and has its run");

  const int32_t probeX = in.Coordinate(width);
  const int32_t yTop = in.Coordinate(height);
  const int32_t yBottom = in.Coordinate(height);
  const int32_t probed = ProbeEdgeAt(band, probeX, yTop, yBottom);
  // The edge may lie up to two columns to either side: for a probe at 100, columns 98 to 102 are
  // searched, yet the answer must be 100 itself. The search runs only once the probe has answered
  // with probeX.
  findings.Check(probed == 0 || (probeX > 0 && probed == probeX &&
                                 [&] {
                                   for (int64_t c = int64_t{probeX} - 2; c <= probeX + 2; ++c) {
                                     if (EdgeInColumn(band, c, yTop, yBottom, 20, 1))
                                       return true;
                                   }
                                   return false;
                                 }()),
                 "a probe answers its own x only where an edge lies");

  SlotArray left;
  SlotArray right;
  const int32_t rowY = in.Coordinate(height);
  const int32_t xStart = in.Coordinate(width);
  // Reaches below the first slot and beyond the last, to exercise the walk's handling of its
  // index.
  const int32_t firstIndex = in.Range(-2, 26);
  const int32_t pitch = in.Coordinate(40);
  const int32_t collected = CollectPlayEdges(band, rowY, xStart, firstIndex, pitch, left, right);
  // At most 20 edges from a first index of 1 or more; a lower first index can fill all 25 slots.
  const int32_t most = firstIndex >= 1 ? 20 : kSlotCount;
  bool walk = collected >= 0 && collected <= most;
  // The order holds for the walks the readers make, at a positive pitch (measured on the hand);
  // a negative pitch walks the other way round.
  for (const SlotArray* s : {&left, &right}) {
    for (int32_t i = 1; walk && pitch > 0 && i < collected && i < kSlotCount; ++i) {
      const int32_t a = (*s)[static_cast<size_t>(i - 1)].EdgeX;
      const int32_t b = (*s)[static_cast<size_t>(i)].EdgeX;
      // 0 marks a slot without an edge, so a pair that includes one is passed over; equal
      // neighbours are allowed.
      walk = a == 0 || b == 0 || a <= b;
    }
  }
  findings.Check(walk,
                 "a play walk finds at most 20 edges (25 from a first index below 1), ordered by x "
                 "at a positive pitch");
}

// Pixels whose Blue byte is not 255 (ink, for the trim) in a part of the bitmap (bounds inside).
int64_t InkCount(const Bitmap& b, TRect part) {
  int64_t ink = 0;
  // Clamping lets an empty bitmap count as 0: its last row is -1 and the loop does not start.
  for (int32_t y = std::max(part.Top, 0); y <= std::min(part.Bottom, b.Height() - 1); ++y) {
    const uint8_t* row = b.Row(y);
    for (int32_t x = std::max(part.Left, 0); x <= std::min(part.Right, b.Width() - 1); ++x)
      ink += row[3 * x] != 255;
  }
  return ink;
}
int64_t InkCount(const Bitmap& b) {
  return InkCount(b, TRect{0, 0, b.Width() - 1, b.Height() - 1});
}

void CheckGlyphRoutines(FuzzInput& in, const Bitmap& source, Findings& findings) {
  Bitmap band = source;
  BinarizeBitmap(band);
  (void)LocateGlyphBox(band, TakeRect(in, band.Width(), band.Height()));

  Bitmap glyph = source;
  TrimToInk(glyph);
  // Counted on the source, as TrimToInk has already worked on the glyph in place. A bitmap with no
  // pixels has no ink and takes the first branch.
  const int64_t inkBefore = InkCount(source);
  if (inkBefore == 0) {
    findings.Check(glyph == source, "a glyph without ink is left as it is");
  } else {
    const int64_t inkAfter = InkCount(glyph);
    const int32_t w = glyph.Width();
    const int32_t h = glyph.Height();
    // Ink on the four borders shows that no blank margin is left, and the equal count that no ink
    // was lost. A glyph trimmed to nothing fails, as its counts are 0.
    const bool top = InkCount(glyph, TRect{0, 0, w - 1, 0}) > 0;
    const bool bottom = InkCount(glyph, TRect{0, h - 1, w - 1, h - 1}) > 0;
    const bool leftInk = InkCount(glyph, TRect{0, 0, 0, h - 1}) > 0;
    const bool rightInk = InkCount(glyph, TRect{w - 1, 0, w - 1, h - 1}) > 0;
    findings.Check(inkAfter == inkBefore && top && bottom && leftInk && rightInk,
                   "a trimmed glyph keeps all its ink and has ink on each border");
  }

  const Bitmap reference(in.Range(0, 60), in.Range(0, 60));
  Bitmap resampled = source;
  ResampleToSize(reference, resampled);
  // Tested before the empty source, so an empty glyph with a reference this small must stay empty.
  if (reference.Width() < 2 || reference.Height() < 2) {
    findings.Check(resampled == source, "a reference under 2 x 2 leaves the glyph as it is");
  } else if (source.IsEmpty()) {
    findings.Check(resampled == Bitmap(reference.Width(), reference.Height(), kWhite),
                   "an empty glyph becomes white of the reference's size");
  } else {
    // Indices of the last column and row. Going from 48 to 20 wide, column 19 must take source
    // column 47 in the corner rows; a source one pixel wide gives its single column to both sides.
    const int32_t w = reference.Width() - 1;
    const int32_t h = reference.Height() - 1;
    const int32_t sw = source.Width() - 1;
    const int32_t sh = source.Height() - 1;
    findings.Check(resampled.Width() == reference.Width() &&
                       resampled.Height() == reference.Height() &&
                       resampled.Pixel(0, 0) == source.Pixel(0, 0) &&
                       resampled.Pixel(w, 0) == source.Pixel(sw, 0) &&
                       resampled.Pixel(0, h) == source.Pixel(0, sh) &&
                       resampled.Pixel(w, h) == source.Pixel(sw, sh),
                   "a resampled glyph takes the reference's size, corners to corners");
    if (source.Width() == reference.Width() && source.Height() == reference.Height())
      findings.Check(resampled == source, "resampling to the same size is the identity");
  }
}

}  // namespace

// The checks work on copies, so they all see the same source. They draw from one input in turn, so
// adding, removing or reordering a draw changes what a saved input exercises.
Findings FuzzImaging(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Findings findings;
  const Bitmap source = TakeBitmap(in, kMaxBandWidth, kMaxBandHeight);
  CheckCopies(in, source, findings);
  CheckBinarize(source, findings);
  CheckScanners(in, source, findings);
  CheckGlyphRoutines(in, source, findings);
  return findings;
}

}  // namespace tallovik::fuzz
