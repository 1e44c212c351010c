/*
 * Converts between text drawings and bitmaps through two character tables that are not inverses:
 * grey, green and yellow can be drawn but print as '?', so only black, white and red survive a
 * round trip.
 */
#include "support/TextArt.h"

#include <algorithm>

namespace tallovik {
namespace {

Rgb ColorOf(char c) {
  switch (c) {
    case '#':
      return kBlack;
    case 'r':
      return kRed;
    case 'g':
      return Rgb{128, 128, 128};
    case 'G':
      return Rgb{30, 120, 60};
    case 'y':
      return Rgb{255, 255, 0};
    default:
      return kWhite;
  }
}

char CharOf(Rgb c) {
  if (c == kBlack)
    return '#';
  if (c == kWhite)
    return '.';
  if (c == kRed)
    return 'r';
  return '?';
}

}  // namespace

Bitmap BitmapFromTextArt(const std::vector<std::string_view>& rows) {
  size_t width = 0;
  for (std::string_view row : rows)
    width = std::max(width, row.size());
  // The white fill is what pads short rows, as the loop below writes only characters present: "##"
  // over "#" leaves pixel (1, 1) white.
  Bitmap bitmap(static_cast<int32_t>(width), static_cast<int32_t>(rows.size()), kWhite);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      bitmap.SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), ColorOf(rows[y][x]));
    }
  }
  return bitmap;
}

std::string TextArtFromBitmap(const Bitmap& bitmap) {
  std::string text;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x)
      text += CharOf(bitmap.ColorAt(x, y));
    // The last row gets its newline too.
    text += '\n';
  }
  return text;
}

}  // namespace tallovik
