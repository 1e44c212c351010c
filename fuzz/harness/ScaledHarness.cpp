// The scaled reading on its own target: a picture (from the input, or cut from a drawn table),
// part of it taken for a window that a display shows stretched and places, read back as the
// tracker reads a scaled table (see StretchedReadingChecks).
#include "FuzzBitmaps.h"
#include "FuzzInput.h"
#include "Harnesses.h"
#include "StretchedReadingChecks.h"
#include "imaging/RectCopy.h"

namespace tallovik::fuzz {
namespace {

// As large as the window the checks take from the picture needs.
constexpr int32_t kMaxPictureWidth = 200;
constexpr int32_t kMaxPictureHeight = 40;

}  // namespace

Findings FuzzScaled(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Findings findings;
  Bitmap source;
  if (in.Byte() % 2 == 0) {
    source = TakeBitmap(in, kMaxPictureWidth, kMaxPictureHeight);
  } else {
    // A part of the drawn table's hand band: cards, borders and glyphs as the counter meets them.
    const Bitmap& table = RenderedTable();
    const int32_t left = in.Range(0, table.Width() - kMaxPictureWidth);
    const int32_t top = in.Range(table.Height() * 3 / 4, table.Height() - kMaxPictureHeight);
    CopyRectToBitmap(
        table, TRect{left, top, left + kMaxPictureWidth - 1, top + kMaxPictureHeight - 1}, source);
    DrawShapes(in, source, in.Range(0, 2));
  }
  CheckStretchedReading(in, source, findings);
  return findings;
}

}  // namespace tallovik::fuzz
