#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "display/DisplayMapping.h"
#include "display/ScaleRatio.h"

namespace tallovik {

// How a display lays a window's own pixels over the window's rectangle on the screen. Windows
// rounds that rectangle (each edge at round(own edge x scale)); a compositor then either draws the
// own window as a textured rectangle filling it, or places it at its unrounded position with the
// nominal ratio, so that own pixel 0 begins a fraction of a screen pixel into the rectangle and
// the far edge falls between screen pixels.
enum class MappingKind : uint8_t {
  kNominal,  // exactly the scale (what the simulated desktop has always drawn)
  kFill,     // the own length onto the rounded screen length: ratio = shown / own
};

// The mapping and where own pixel 0's left (top) edge lands, in screen pixels right of (below)
// the rectangle's left (top) edge, each in [0, 1).
struct DisplayPlacement {
  MappingKind Mapping = MappingKind::kNominal;
  double OriginX = 0.0;
  double OriginY = 0.0;

  friend bool operator==(const DisplayPlacement&, const DisplayPlacement&) = default;
};

// Origins are fractions of a screen pixel: 0 <= origin < 1 (NaN is none).
bool IsUsableOrigin(double origin);
// The placement the simulated desktop has always used: nominal, at the rectangle's corner.
inline bool IsCornerNominal(const DisplayPlacement& placement) {
  return placement.Mapping == MappingKind::kNominal && placement.OriginX == 0.0 &&
         placement.OriginY == 0.0;
}

// "nominal", "fill"; the tools take these names.
std::string_view MappingKindName(MappingKind mapping);
std::optional<MappingKind> MappingKindFromName(std::string_view name);

// One axis of a placement as the display model has it (a DisplayMapping): own position u shows at
// screen position Origin + u x Ratio, counted from the rectangle's edge (screen pixel i spans
// [i, i + 1)). The axis of a window ownLength pixels long shown shownLength screen pixels long at
// `scale` (usable) with `mapping`, own pixel 0 at `origin`.
DisplayMapping MapAxis(MappingKind mapping, ScaleRatio scale, int32_t ownLength,
                       int32_t shownLength, double origin);
// The ratio as a number, and the own position that screen position `screen` shows.
inline double RatioOf(const DisplayMapping& map) {
  return static_cast<double>(map.Ratio.Numerator) / map.Ratio.Denominator;
}
inline double OwnAt(const DisplayMapping& map, double screen) {
  return (screen - map.Origin) * map.Ratio.Denominator / map.Ratio.Numerator;
}

}  // namespace tallovik
