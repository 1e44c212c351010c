#pragma once

#include <cstdint>
#include <utility>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/sim/SimDesktop.h"

namespace tallovik {

// Where the simulations put the table window: centred on the screen, so that the point the
// counter looks for it under lies in it and nothing covers the points its play tick checks.
// `shownSize` is the window's size in screen pixels; the rectangle is formed in 64 bits and kept
// inside the 32-bit range.
ScreenRect CentredOnScreen(int32_t screenWidth, int32_t screenHeight,
                           std::pair<int32_t, int32_t> shownSize);

// The size a display at `scale` shows a window of the given own size at; the own size when the
// scale is unusable (the desktop then shows the window unstretched).
std::pair<int32_t, int32_t> ShownSizeOf(int32_t width, int32_t height, ScaleRatio scale);

// A table window showing `picture` (the table in its own pixels, its size the window's) added
// centred to `desktop`, shown at `scale`.
WindowHandle AddCentredTable(SimDesktop& desktop, Bitmap picture, ScaleRatio scale = {});

}  // namespace tallovik
