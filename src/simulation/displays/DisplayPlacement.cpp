/*
 * Holds the name table that turns a mapping kind into text and back, and builds the map of one
 * axis.
 */
#include "simulation/displays/DisplayPlacement.h"

#include <array>
#include <cmath>

namespace tallovik {
namespace {

// Indexed by the enum's value both ways, so the order has to follow MappingKind.
constexpr std::array<std::string_view, 2> kMappingNames{"nominal", "fill"};

}  // namespace

bool IsUsableOrigin(double origin) {
  return origin >= 0.0 && origin < 1.0;  // false for NaN too
}

std::string_view MappingKindName(MappingKind mapping) {
  return kMappingNames[static_cast<size_t>(mapping)];
}

std::optional<MappingKind> MappingKindFromName(std::string_view name) {
  for (size_t i = 0; i < kMappingNames.size(); ++i) {
    if (kMappingNames[i] == name)
      return static_cast<MappingKind>(i);
  }
  return std::nullopt;
}

DisplayMapping MapAxis(MappingKind mapping, ScaleRatio scale, int32_t ownLength,
                       int32_t shownLength, double origin) {
  // With a zero length, shown / own would be zero or undefined, so kFill takes the nominal ratio
  // then.
  DisplayMapping map = mapping == MappingKind::kFill && ownLength > 0 && shownLength > 0
                           ? FillingMapping(ownLength, shownLength)
                           : NominalMapping(scale);
  map.Origin = origin;
  return map;
}

}  // namespace tallovik
