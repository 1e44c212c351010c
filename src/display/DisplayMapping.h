#pragma once

#include <cstdint>

#include "display/ScaleRatio.h"

namespace tallovik {

// Where a display puts a window's own pixels on the screen, along one axis: own position u (in
// own pixels from the window's edge) lands at Origin + u x Ratio screen pixels from the edge of
// the window's screen rectangle. Windows promises neither term: a compositor may draw the window
// at an unrounded position (a fraction of a pixel off its rectangle), and one that draws it as a
// textured rectangle stretches the own size onto the rounded screen size rather than by the
// nominal scale.
struct DisplayMapping {
  double Origin = 0.0;
  ScaleRatio Ratio;  // screen pixels per own pixel, in lowest terms

  friend bool operator==(const DisplayMapping&, const DisplayMapping&) = default;
};

// A display puts the window within this many screen pixels of its rectangle: an origin beyond is a
// broken answer, not a display.
inline constexpr double kMaxMappingOrigin = 8.0;

// A usable ratio (see IsUsableScale) and a finite origin within kMaxMappingOrigin.
inline bool IsUsableMapping(const DisplayMapping& mapping) {
  return IsUsableScale(mapping.Ratio) && mapping.Origin >= -kMaxMappingOrigin &&
         mapping.Origin <= kMaxMappingOrigin;
}

// Own pixel 0 at the window's edge, stretched by the nominal scale.
inline DisplayMapping NominalMapping(ScaleRatio scale) {
  return DisplayMapping{0.0, ReducedScale(scale)};
}

// The own length stretched onto the screen length end to end (a textured rectangle).
inline DisplayMapping FillingMapping(int32_t ownLength, int32_t shownLength) {
  return DisplayMapping{0.0, ReducedScale(ScaleRatio{shownLength, ownLength})};
}

// The first and last own pixels' centres on the first and last screen pixels' centres (a scaler
// that aligns the corners): ratio (shown - 1) / (own - 1), the origin half a screen pixel less
// half an own one.
inline DisplayMapping CornersMapping(int32_t ownLength, int32_t shownLength) {
  if (ownLength < 2 || shownLength < 2)
    return FillingMapping(ownLength, shownLength);
  const ScaleRatio ratio = ReducedScale(ScaleRatio{shownLength - 1, ownLength - 1});
  return DisplayMapping{0.5 - 0.5 * ratio.Numerator / ratio.Denominator, ratio};
}

// The same for the own length stretched by the nominal scale, which need not end on a whole
// screen pixel: ratio (own x scale - 1) / (own - 1).
inline DisplayMapping NominalCornersMapping(int32_t ownLength, ScaleRatio scale) {
  const ScaleRatio s = ReducedScale(scale);
  const int64_t n = static_cast<int64_t>(ownLength) * s.Numerator - s.Denominator;
  const int64_t d = static_cast<int64_t>(ownLength - 1) * s.Denominator;
  if (ownLength < 2 || n <= 0 || n > kMaxScaleTerm || d > kMaxScaleTerm)
    return NominalMapping(s);
  const ScaleRatio ratio =
      ReducedScale(ScaleRatio{static_cast<int32_t>(n), static_cast<int32_t>(d)});
  return DisplayMapping{0.5 - 0.5 * ratio.Numerator / ratio.Denominator, ratio};
}

}  // namespace tallovik
