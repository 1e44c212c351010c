#pragma once

#include <cstdint>

namespace tallovik {

// Two kinds of rectangle, each with four signed bounds, kept apart by type:
// - TRect takes all four bounds as inside: the areas that the scanners, the glyph box, the
//   copies and the crop read, in a bitmap's own pixels.
// - ScreenRect takes Right and Bottom as the first column and row outside (Right - Left is the
//   width), as window rectangles and screen captures have them: on the screen, in a table
//   window's own pixels, or in a window's client area.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const TRect&, const TRect&) = default;
};

struct ScreenRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The pixels of a screen rectangle as an area with all four bounds inside: Right and Bottom step
// back by one. A rectangle of no width or height gives an area with Right < Left, which holds no
// pixel.
constexpr TRect InsideBounds(const ScreenRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
    return TRect{0, 0, -1, -1};
  return TRect{rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1};
}

}  // namespace tallovik
