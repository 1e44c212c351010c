/*
 * Stretches a window's bitmap onto a screen rectangle with whichever scaler the display names.
 * ShowWindow makes a target of the wanted size and passes its whole area to ShowRegion, which
 * checks the scale and origins, derives one mapping per axis and hands both to the matching
 * stretcher. No state is held here between calls, and a failure comes back as false with its
 * reason in `error`.
 */
#include "simulation/displays/ScreenDisplay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/sim/DisplayStretch.h"
#include "simulation/displays/GlStretch.h"
#include "simulation/displays/OwnFilterStretch.h"
#include "simulation/displays/PixmanStretch.h"

namespace tallovik {

std::string DisplayText(const ScreenDisplay& display) {
  char origin[64];
  // %g keeps six significant digits, so both numbers fit the buffer with room to spare, and
  // origins that differ only beyond that print alike.
  std::snprintf(origin, sizeof origin, " at %g,%g", display.Placement.OriginX,
                display.Placement.OriginY);
  return std::string(ScreenScalerName(display.Scaler)) + " " +
         std::string(MappingKindName(display.Placement.Mapping)) + origin;
}

int32_t ShownLengthOf(int32_t ownLength, ScaleRatio scale) {
  return static_cast<int32_t>(PhysicalLength(ownLength, scale));
}

bool ShowRegion(const ScreenDisplay& display, const Bitmap& own, ScaleRatio scale,
                ScreenRect region, Bitmap& shown, std::string& error) {
  const DisplayPlacement& placement = display.Placement;
  if (!IsUsableScale(scale))
    return error = "the scale is not one a display has", false;
  if (!IsUsableOrigin(placement.OriginX) || !IsUsableOrigin(placement.OriginY))
    return error = "an origin must lie in [0, 1) of a screen pixel", false;
  // Tested after the scale and the origins, so a bad scale is refused even for an empty window.
  if (own.IsEmpty())
    return true;
  const ScaleRatio s = ReducedScale(scale);
  const std::optional<DisplayScaler> ownScaler = OwnScaler(display.Scaler);
  if (ownScaler && IsCornerNominal(placement)) {
    StretchRegionForDisplay(own, s, *ownScaler, region.Left, region.Top, region.Right,
                            region.Bottom, shown);
    return true;
  }
  // Both mappings come from the full sizes of the two bitmaps, not from `region`, so a pixel gets
  // the same own position whether a small part or the whole picture is redrawn.
  const DisplayMapping x =
      MapAxis(placement.Mapping, s, own.Width(), shown.Width(), placement.OriginX);
  const DisplayMapping y =
      MapAxis(placement.Mapping, s, own.Height(), shown.Height(), placement.OriginY);
  // The whole factor at or above the scale, for the GDI chain.
  const auto factor = static_cast<int32_t>(CeilDiv(s.Numerator, s.Denominator));
  switch (display.Scaler) {
    case ScreenScaler::kPixmanNearest:
      StretchWithPixman(own, PixmanFilter::kNearest, x, y, region, shown);
      return true;
    case ScreenScaler::kPixmanBilinear:
      StretchWithPixman(own, PixmanFilter::kBilinear, x, y, region, shown);
      return true;
    case ScreenScaler::kPixmanBox:
      StretchWithPixman(own, PixmanFilter::kBox, x, y, region, shown);
      return true;
    case ScreenScaler::kGlLinear:
      return StretchWithGl(own, GlFilter::kLinear, x, y, region, shown, error);
    case ScreenScaler::kGlNearest:
      return StretchWithGl(own, GlFilter::kNearest, x, y, region, shown, error);
    // At 5/4 `factor` is 2, at 2/1 it is also 2, and at 9/4 it is 3.
    case ScreenScaler::kGdiChainBilinear:
      StretchGdiChain(own, factor, PixmanFilter::kBilinear, x, y, region, shown);
      return true;
    case ScreenScaler::kGdiChainBox:
      StretchGdiChain(own, factor, PixmanFilter::kBox, x, y, region, shown);
      return true;
    // Reached only by the simulator's own filters, since each library scaler has a case above;
    // that is why `ownScaler` holds a value here. A library scaler added without its own case
    // would dereference an empty optional.
    default:
      StretchOwnFilter(own, *ownScaler, x, y, region, shown);
      return true;
  }
}

bool ShowWindow(const ScreenDisplay& display, const Bitmap& own, ScaleRatio scale,
                int32_t shownWidth, int32_t shownHeight, Bitmap& shown, std::string& error) {
  // An empty window succeeds before ShowRegion's checks, whatever the scale, origins or size.
  if (own.IsEmpty()) {
    shown.Reset(0, 0);
    return true;
  }
  // Drawn aside and moved into `shown` only on success, so `shown` never holds a half-drawn
  // picture. Negative sizes become 0 and are refused as empty.
  Bitmap result(std::max(shownWidth, 0), std::max(shownHeight, 0));
  if (result.IsEmpty())
    return shown.Reset(0, 0), error = "a screen rectangle of no size", false;
  if (!ShowRegion(display, own, scale, WholeOf(result), result, error))
    return shown.Reset(0, 0), false;
  shown = std::move(result);
  return true;
}

}  // namespace tallovik
