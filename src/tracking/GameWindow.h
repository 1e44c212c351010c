#pragma once

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"

namespace tallovik {

// The window under the point 100 pixels left of the screen's centre, when it exists, is visible
// and measures 701..899 x 601..799. `rect` receives that window's rectangle whenever a visible
// window lies under the point, whether or not its size qualifies.
WindowHandle FindGameWindow(const WindowLookup& windows, TRect& rect);

// True when a window rectangle has a table window's size, 701..899 x 601..799 (measured in 64
// bits, so no rectangle overflows the test). Only such a window is read.
bool HasTableSize(const TRect& rect);

// Screen rectangles (Right and Bottom outside) of the two bands of a table window, formed in 64
// bits; a band whose bounds do not fit 32 bits is the empty rectangle (0, 0, 0, 0).
TRect HandBandRect(const TRect& gameRect);
TRect PlayBandRect(const TRect& gameRect);

// Capture a band into its colour picture and make the working copy an exact copy of it. A
// refused capture leaves both pictures empty.
void CaptureHandStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image1,
                      Bitmap& handStrip);
void CapturePlayStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image2,
                      Bitmap& playStrip);

// True when the table window is what shows at (Left + 100, Bottom - 400) and at
// (Right - 500, Bottom - 400). Never true for kNoWindow.
bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const TRect& gameRect);

}  // namespace tallovik
