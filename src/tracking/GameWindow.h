#pragma once

#include <cstdint>
#include <utility>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"
#include "readback/StretchedBandReader.h"

namespace tallovik {

// Two pixel spaces meet here. The screen is in physical pixels; on a scaled display the system
// shows the table window enlarged by its scale (physical pixels per own pixel). The tracking
// works in the table's own pixels: the game rectangle has the window's top-left corner where
// the screen shows it and the window's size in its own pixels (the physical size divided by the
// scale, rounded to nearest). Bands and points are computed against it exactly as at 100 % and
// mapped to the screen only by the functions below. At scale 1 the two spaces are one: the game
// rectangle is the window's rectangle, and nothing is resampled.

// The point the table window is looked for under, in screen pixels: 100 pixels left of the
// centre of a screen of the given size.
std::pair<int32_t, int32_t> ProbePoint(int32_t screenWidth, int32_t screenHeight);

// The two occlusion points of a game rectangle, in the table's own pixels and formed in 64 bits:
// 0 is (Left + 100, Bottom - 400), 1 is (Right - 500, Bottom - 400).
std::pair<int64_t, int64_t> OcclusionPoint(const ScreenRect& gameRect, int32_t which);

// The window under the probe point, when it exists, is visible, has a usable scale and measures
// 701..899 x 601..799 in its own pixels. `rect` and `scale` receive that window's game rectangle
// and scale whenever a visible window lies under the point, whether or not its size qualifies
// (with an unusable scale, its screen rectangle); `underProbe` names that window (kNoWindow when
// there is none), whether or not its size qualifies.
WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect, ScaleRatio& scale,
                            WindowHandle& underProbe);

// True when a game rectangle has a table window's size, 701..899 x 601..799 (measured in 64
// bits, so no rectangle overflows the test). Only such a window is read.
bool HasTableSize(const ScreenRect& rect);

// Refreshes the game rectangle and scale of a window from the desktop. A window that is gone
// leaves both as they were; false then, and also when its scale is not usable (the rectangle is
// then its screen rectangle).
bool GetGameRect(const WindowLookup& windows, WindowHandle window, ScreenRect& rect,
                 ScaleRatio& scale);

// Rectangles (Right and Bottom outside) of the two bands of a table window, in the space of the
// game rectangle, formed in 64 bits; a band whose bounds do not fit 32 bits is the empty
// rectangle (0, 0, 0, 0).
ScreenRect HandBandRect(const ScreenRect& gameRect);
ScreenRect PlayBandRect(const ScreenRect& gameRect);

// Where a band of the game rectangle lies on the screen: the physical pixels it touches (rounded
// outward), and where the band starts in the first of them, in units of 1 / Denominator of a
// physical pixel (0 .. Denominator - 1). False when the scale is unusable or the screen
// rectangle does not fit 32 bits.
struct ScreenBand {
  ScreenRect Rect;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
};
bool MapBandToScreen(const ScreenRect& gameRect, ScaleRatio scale, const ScreenRect& band,
                     ScreenBand& screenBand);
// The physical pixel that shows the centre of own pixel (x, y); false when the scale is
// unusable or the point does not fit 32 bits.
bool MapPointToScreen(const ScreenRect& gameRect, ScaleRatio scale, int64_t x, int64_t y,
                      int32_t& screenX, int32_t& screenY);
// The physical pixel that the occlusion test looks at for point `which` (0 or 1) of a window
// whose screen rectangle is `screenRect`, shown at `scale`: the point of its game rectangle,
// mapped to the screen. With an unusable scale, the point of the screen rectangle itself.
// Coordinates that do not fit 32 bits are saturated.
std::pair<int32_t, int32_t> OcclusionPointOnScreen(const ScreenRect& screenRect, ScaleRatio scale,
                                                   int32_t which);

// Capture a band into its colour picture, in the table's own pixels, and make the working copy
// an exact copy of it. At scale 1 the band is captured as it is; otherwise the physical pixels
// under it are averaged down to its own size. A refused capture leaves both pictures empty.
// A display that enlarges the window is read back through `reader`, which keeps what it learnt
// of the display and the last capture from one tick to the next.
void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image1, Bitmap& handStrip);
void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      StretchedBandReader& reader, Bitmap& image2, Bitmap& playStrip);

// True when the table window is what shows at (Left + 100, Bottom - 400) and at
// (Right - 500, Bottom - 400) of the game rectangle. Never true for kNoWindow or an unusable
// scale.
bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const ScreenRect& gameRect, ScaleRatio scale);

// Whether a window away from the probe point shows as a table where it stands now: a table
// window's size at its own scale, and both occlusion points show it. `rect` and `scale` receive
// its game rectangle and scale when it does, and are left as they were when it does not.
bool ShowsAsTable(const WindowLookup& windows, WindowHandle window, ScreenRect& rect,
                  ScaleRatio& scale);

// For the tests, which hold each routine alone, with what a tick brings along left out: the
// ticks call only the forms above (the hand tick also takes the window under the probe point, and
// both ticks keep a band reader across captures).
//   - FindGameWindow without the window under the probe point, and with the rectangle alone;
WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect, ScaleRatio& scale);
WindowHandle FindGameWindow(const WindowLookup& windows, ScreenRect& rect);
//   - the captures with a band reader of their own, which knows nothing of earlier captures, at a
//     scale or at one physical pixel per own pixel;
void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      Bitmap& image1, Bitmap& handStrip);
void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, ScaleRatio scale,
                      Bitmap& image2, Bitmap& playStrip);
void CaptureHandStrip(ScreenCapture& screen, const ScreenRect& gameRect, Bitmap& image1,
                      Bitmap& handStrip);
void CapturePlayStrip(ScreenCapture& screen, const ScreenRect& gameRect, Bitmap& image2,
                      Bitmap& playStrip);
//   - the occlusion test at one physical pixel per own pixel.
bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const ScreenRect& gameRect);

}  // namespace tallovik
