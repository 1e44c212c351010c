#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// The shape of a glyph or a pip without its colour: one flag per pixel.
struct InkMask {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Ink;  // row by row, 1 = ink

  bool At(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height &&
           Ink[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)] != 0;
  }
};

// The ink of a text-art design ('#' ink, anything else paper), cut to the box around its ink.
InkMask InkBoxOfDesign(std::span<const std::string_view> rows);

// The mask drawn at another size: a target pixel is ink when at least half of the source area
// under it is ink. A target row or column that came out without ink, while its source area holds
// ink that no inked pixel shows, keeps its most covered pixel, so a thin stroke never breaks the
// shape apart. A line that only grazes strokes drawn beside it (the gap between the 1 and the 0
// of the 10) stays paper, as a rasteriser leaves it.
InkMask ScaleMask(const InkMask& mask, int32_t width, int32_t height);

// Paints the mask's ink with its top-left corner at (x, y); outside the bitmap nothing is drawn.
void StampMask(Bitmap& bitmap, const InkMask& mask, int32_t x, int32_t y, Rgb color);

}  // namespace tallovik
