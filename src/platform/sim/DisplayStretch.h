#pragma once

#include <cstdint>

#include "display/DisplayMapping.h"
#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// Enlarges (or shrinks) `source` by `scale` into targetWidth x targetHeight as the display would
// with `scaler`. Separable, computed in double, each byte rounded once to nearest (halves to
// even) and clamped to 0..255 (the sharpening filters overshoot beside hard edges). kBilinear is
// StretchBilinear, byte for byte. Outside the source the nearest edge pixel repeats.
// Refused, decided here: an empty source, an unusable scale or a target of no size makes `target`
// empty.
void StretchForDisplay(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler,
                       int32_t targetWidth, int32_t targetHeight, Bitmap& target);

// The same for the target pixels of columns left .. right - 1 and rows top .. bottom - 1 only,
// into a target of the full size that holds the rest already (a window whose content changed in
// one place); the region is clipped to the target. Does nothing on what StretchForDisplay
// refuses.
void StretchRegionForDisplay(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler,
                             int32_t left, int32_t top, int32_t right, int32_t bottom,
                             Bitmap& target);

// The window as a display shows it that puts it at `across` and `down` (off its rectangle by a
// fraction of a pixel, or filling the rounded screen size): each byte a blend of the window's
// pixels by the scaler's weights at that mapping, rounded once to nearest and clamped, as a real
// graphics library rounds. Plain arithmetic, for tests and fuzzing, of a window of some tens of
// pixels.
Bitmap ShowMapped(const Bitmap& window, DisplayScaler scaler, const DisplayMapping& across,
                  const DisplayMapping& down, int32_t shownWidth, int32_t shownHeight);

}  // namespace tallovik
