/*
 * Stretches a window's own size by its scale, centres a rectangle of that size on the screen and
 * adds the window there, the three functions feeding one another in AddCentredTable.
 */
#include "simulation/runner/CentredTable.h"

#include "imaging/IntegerMath.h"

namespace tallovik {

ScreenRect CentredOnScreen(int32_t screenWidth, int32_t screenHeight,
                           std::pair<int32_t, int32_t> shownSize) {
  // Negative when the window is wider than the screen: 1000 on 800 gives -100, so it overhangs
  // both sides equally.
  const int64_t left = (int64_t{screenWidth} - shownSize.first) / 2;
  const int64_t top = (int64_t{screenHeight} - shownSize.second) / 2;
  return ScreenRect{SaturatedInt32(left), SaturatedInt32(top),
                    SaturatedInt32(left + shownSize.first), SaturatedInt32(top + shownSize.second)};
}

std::pair<int32_t, int32_t> ShownSizeOf(int32_t width, int32_t height, ScaleRatio scale) {
  if (!IsUsableScale(scale))
    return {width, height};
  return {SaturatedInt32(PhysicalLength(width, scale)),
          SaturatedInt32(PhysicalLength(height, scale))};
}

WindowHandle AddCentredTable(SimDesktop& desktop, Bitmap picture, ScaleRatio scale) {
  // Measured before the picture is moved from below, as its size is no longer dependable
  // afterwards.
  const ScreenRect rect = CentredOnScreen(desktop.ScreenWidth(), desktop.ScreenHeight(),
                                          ShownSizeOf(picture.Width(), picture.Height(), scale));
  const WindowHandle window = desktop.AddWindow(rect, std::move(picture));
  desktop.SetScale(window, scale);
  return window;
}

}  // namespace tallovik
