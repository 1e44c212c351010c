#include "simulation/displays/DisplayStretcher.h"

#include <cmath>
#include <utility>

namespace tallovik {
namespace {

// Own pixels beyond a change that a screen pixel may still blend: the widest filter (Lanczos-3)
// reaches three from its sample point, and one more covers the sample point's own rounding.
constexpr double kReach = 4.0;

// The screen pixels along one axis that may show own pixels from .. to - 1.
std::pair<int32_t, int32_t> ShownSpan(const DisplayMapping& map, int32_t from, int32_t to) {
  const double low = map.Origin + (from - kReach) * RatioOf(map);
  const double high = map.Origin + (to + kReach) * RatioOf(map);
  return {static_cast<int32_t>(std::floor(low)) - 1, static_cast<int32_t>(std::ceil(high)) + 1};
}

}  // namespace

void DisplayStretcher::Stretch(const Bitmap& own, ScaleRatio scale, Bitmap& shown) {
  Show(own, scale, WholeOf(shown), shown);
}

void DisplayStretcher::Restretch(const Bitmap& own, ScaleRatio scale, const ScreenRect& ownArea,
                                 Bitmap& shown) {
  const DisplayPlacement& p = display_.Placement;
  const ScaleRatio s = ReducedScale(scale);
  const auto [left, right] = ShownSpan(MapAxis(p.Mapping, s, own.Width(), shown.Width(), p.OriginX),
                                       ownArea.Left, ownArea.Right);
  const auto [top, bottom] = ShownSpan(
      MapAxis(p.Mapping, s, own.Height(), shown.Height(), p.OriginY), ownArea.Top, ownArea.Bottom);
  Show(own, scale, ScreenRect{left, top, right, bottom}, shown);
}

void DisplayStretcher::Show(const Bitmap& own, ScaleRatio scale, ScreenRect region, Bitmap& shown) {
  std::string error;
  if (!ShowRegion(display_, own, scale, region, shown, error) && failure_.empty())
    failure_ = error;
}

}  // namespace tallovik
