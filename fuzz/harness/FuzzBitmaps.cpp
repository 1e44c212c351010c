#include "FuzzBitmaps.h"

#include <algorithm>

#include "imaging/RectCopy.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik::fuzz {

Rgb TakeColor(FuzzInput& in) {
  switch (in.Byte() % 6) {
    case 0:
      return kBlack;
    case 1:
      return kWhite;
    case 2:
      return kRed;
    case 3: {
      const uint8_t grey = in.Byte();
      return Rgb{grey, grey, grey};
    }
    default:
      return Rgb{in.Byte(), in.Byte(), in.Byte()};
  }
}

const Bitmap& RenderedTable() {
  static const Bitmap table =
      RenderTable(BuiltInDeal().Steps.back().Table, kDefaultTableWidth, kDefaultTableHeight);
  return table;
}

Bitmap TakeBitmap(FuzzInput& in, int32_t maxWidth, int32_t maxHeight) {
  // Mostly small pictures, which keep the runs fast; now and then one as large as allowed.
  const uint8_t mode = in.Byte();
  const bool large = mode % 16 < 2;
  if (mode % 4 == 0) {
    // Part of a drawn table (real card borders, edges and glyphs), with shapes over it.
    const int32_t left = in.Range(0, 799);
    const int32_t top = in.Range(0, 699);
    const int32_t right = left + in.Range(0, large ? maxWidth - 1 : std::min(maxWidth, 64) - 1);
    const int32_t bottom = top + in.Range(0, large ? maxHeight - 1 : std::min(maxHeight, 48) - 1);
    Bitmap part;
    CopyRectToBitmap(RenderedTable(), TRect{left, top, right, bottom}, part);
    DrawShapes(in, part, in.Range(0, 4));
    return part;
  }
  const int32_t width = in.Range(0, large ? maxWidth : std::min(maxWidth, 48));
  const int32_t height = in.Range(0, large ? maxHeight : std::min(maxHeight, 48));
  Bitmap bitmap(width, height, TakeColor(in));
  const int32_t shapes = in.Range(0, 6);
  // The tile: one colour per byte, from a small palette the routines care about.
  const size_t tileLength = std::min(static_cast<size_t>(in.Range(0, 255)), in.Remaining());
  const uint8_t* tile = in.Position();
  in.Skip(tileLength);
  if (tileLength > 0 && !bitmap.IsEmpty()) {
    size_t i = 0;
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* row = bitmap.Row(y);
      for (int32_t x = 0; x < width; ++x, i = (i + 1 == tileLength ? 0 : i + 1)) {
        const uint8_t b = tile[i];
        // 0..95 black, 96..191 white, 192..223 red, the rest a grey of that value.
        const Rgb c = b < 96 ? kBlack : b < 192 ? kWhite : b < 224 ? kRed : Rgb{b, b, b};
        row[3 * x] = c.Blue;
        row[3 * x + 1] = c.Green;
        row[3 * x + 2] = c.Red;
      }
    }
  }
  DrawShapes(in, bitmap, shapes);
  return bitmap;
}

void DrawShapes(FuzzInput& in, Bitmap& bitmap, int32_t count) {
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  for (int32_t i = 0; i < count && !in.Empty(); ++i) {
    const int32_t x = in.Range(-2, width + 1);
    const int32_t y = in.Range(-2, height + 1);
    const int32_t length = in.Range(0, 200);
    switch (in.Byte() % 4) {
      case 0:  // a left card edge: a black column with white right of it
        bitmap.FillRect(x, y, x, y + length, kBlack);
        bitmap.FillRect(x + 1, y, x + 1, y + length, kWhite);
        break;
      case 1:  // a right card edge
        bitmap.FillRect(x, y, x, y + length, kBlack);
        bitmap.FillRect(x - 1, y, x - 1, y + length, kWhite);
        break;
      case 2:  // a card's top border over its white face
        bitmap.FillRect(x, y, x + length, y, kBlack);
        bitmap.FillRect(x, y + 1, x + length, y + 1, kWhite);
        break;
      default:  // a filled box
        bitmap.FillRect(x, y, x + in.Range(0, 40), y + in.Range(0, 40), TakeColor(in));
        break;
    }
  }
}

TRect TakeRect(FuzzInput& in, int32_t width, int32_t height) {
  TRect rect;
  rect.Left = in.Coordinate(width);
  rect.Top = in.Coordinate(height);
  rect.Right = in.Coordinate(width);
  rect.Bottom = in.Coordinate(height);
  return rect;
}

}  // namespace tallovik::fuzz
