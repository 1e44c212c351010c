#pragma once

#include <cstdint>
#include <string>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "simulation/displays/DisplayPlacement.h"
#include "simulation/displays/ScreenScaler.h"
#include "simulation/displays/ShownRegion.h"

namespace tallovik {

// A display that shows a window which does not scale itself: what stretches it, and how it lays
// the window over its screen rectangle.
struct ScreenDisplay {
  ScreenScaler Scaler = ScreenScaler::kBilinear;
  DisplayPlacement Placement;

  friend bool operator==(const ScreenDisplay&, const ScreenDisplay&) = default;
};

// "pixman-bilinear fill at 0.25,0.5": the scaler, the mapping and the origin.
std::string DisplayText(const ScreenDisplay& display);

// The length of a window's rectangle on the screen, as Windows rounds it: round(length x scale),
// halves to even.
int32_t ShownLengthOf(int32_t ownLength, ScaleRatio scale);

// What `display` shows of the window `own` at `scale` on a screen rectangle of `shown`'s size:
// the pixels of `region` (clipped to `shown`; the others are left as they are, so that a window
// whose content changed in one place is stretched there only). A simulator's filter at the nominal
// mapping with both origins 0 is StretchRegionForDisplay, byte for byte.
// False, with the reason in `error`, when the display cannot draw (no working EGL for the GL
// scalers; an unusable scale or origin); nothing is written then. An empty `own` writes nothing.
bool ShowRegion(const ScreenDisplay& display, const Bitmap& own, ScaleRatio scale,
                ScreenRect region, Bitmap& shown, std::string& error);

// The whole picture: `shown` becomes shownWidth x shownHeight (each 1 or more) as the display
// shows `own` (empty for an empty `own`). False as above, `shown` then empty.
bool ShowWindow(const ScreenDisplay& display, const Bitmap& own, ScaleRatio scale,
                int32_t shownWidth, int32_t shownHeight, Bitmap& shown, std::string& error);

}  // namespace tallovik
