/*
 * Turns scalers into their names and back through two parallel tables, matched by position.
 */
#include "display/DisplayScaler.h"

#include <array>

namespace tallovik {
namespace {

// In the enum's order, since DisplayScalerName indexes the names by enumerator value; a new scaler
// goes at the same place in both tables.
constexpr std::array kScalers{DisplayScaler::kNearest,         DisplayScaler::kBilinear,
                              DisplayScaler::kBilinearCorners, DisplayScaler::kBox,
                              DisplayScaler::kCatmullRom,      DisplayScaler::kBicubic,
                              DisplayScaler::kLanczos3,        DisplayScaler::kRepeatedBilinear};
static_assert(kScalers.size() == kDisplayScalerCount);
constexpr std::array<std::string_view, kScalers.size()> kNames{
    "nearest",     "bilinear", "bilinear-corners", "box",
    "catmull-rom", "bicubic",  "lanczos3",         "repeat-bilinear"};

}  // namespace

std::span<const DisplayScaler> AllDisplayScalers() {
  return kScalers;
}

std::string_view DisplayScalerName(DisplayScaler scaler) {
  return kNames[static_cast<size_t>(scaler)];
}

// The match is exact, case included; an unknown or empty name gives nullopt.
std::optional<DisplayScaler> DisplayScalerFromName(std::string_view name) {
  for (size_t i = 0; i < kScalers.size(); ++i) {
    if (kNames[i] == name)
      return kScalers[i];
  }
  return std::nullopt;
}

}  // namespace tallovik
