/*
 * Translates between screen scalers, their names and the simulator's own filters by position in
 * parallel tables. The enum's values serve as indices: those below kFirstLibrary match the display
 * model's scalers one for one, and the rest index the library names after subtracting it. The
 * order of the enum, kScalers and kLibraryNames must therefore change together.
 */
#include "simulation/displays/ScreenScaler.h"

#include <array>

namespace tallovik {
namespace {

constexpr std::array kScalers{ScreenScaler::kNearest,          ScreenScaler::kBilinear,
                              ScreenScaler::kBilinearCorners,  ScreenScaler::kBox,
                              ScreenScaler::kCatmullRom,       ScreenScaler::kBicubic,
                              ScreenScaler::kLanczos3,         ScreenScaler::kPixmanNearest,
                              ScreenScaler::kPixmanBilinear,   ScreenScaler::kPixmanBox,
                              ScreenScaler::kGlLinear,         ScreenScaler::kGlNearest,
                              ScreenScaler::kGdiChainBilinear, ScreenScaler::kGdiChainBox};
static_assert(kScalers.size() == kScreenScalerCount);
constexpr size_t kFirstLibrary = static_cast<size_t>(ScreenScaler::kPixmanNearest);
// The simulator's own filters are the display model's scalers but the last: the GDI chain's model
// (repeat, then bilinear) is shown by the chain itself, pixman's bilinear over repeated pixels.
static_assert(kFirstLibrary + 1 == kDisplayScalerCount);
// The asserts check counts, not order. A name left out would still compile and leave an empty last
// entry. kGlLinear has the value 10, and 10 - 7 = 3 picks "gl-linear".
constexpr std::array<std::string_view, kScreenScalerCount - kFirstLibrary> kLibraryNames{
    "pixman-nearest", "pixman-bilinear", "pixman-box",   "gl-linear",
    "gl-nearest",     "gdi-chain",       "gdi-chain-box"};

}  // namespace

std::span<const ScreenScaler> AllScreenScalers() {
  return kScalers;
}

std::span<const ScreenScaler> LibraryScreenScalers() {
  return std::span<const ScreenScaler>(kScalers).subspan(kFirstLibrary);
}

std::string_view ScreenScalerName(ScreenScaler scaler) {
  if (const std::optional<DisplayScaler> own = OwnScaler(scaler))
    return DisplayScalerName(*own);
  return kLibraryNames[static_cast<size_t>(scaler) - kFirstLibrary];
}

std::optional<ScreenScaler> ScreenScalerFromName(std::string_view name) {
  if (const std::optional<DisplayScaler> own = DisplayScalerFromName(name);
      own && *own != DisplayScaler::kRepeatedBilinear) {
    // kRepeatedBilinear is kept out because it has no own-filter entry in this enum; its name goes
    // on to the library table like an unknown one.
    return FromOwnScaler(*own);
  }
  for (size_t i = 0; i < kLibraryNames.size(); ++i) {
    if (kLibraryNames[i] == name)
      return kScalers[kFirstLibrary + i];
  }
  return std::nullopt;
}

std::optional<DisplayScaler> OwnScaler(ScreenScaler scaler) {
  const auto index = static_cast<size_t>(scaler);
  if (index >= kFirstLibrary)
    return std::nullopt;
  // Relies on AllDisplayScalers() listing its scalers in this enum's order.
  return AllDisplayScalers()[index];
}

ScreenScaler FromOwnScaler(DisplayScaler scaler) {
  // Must come before the indexing: this model's slot in kScalers belongs to kPixmanNearest. The
  // way back is not symmetric, as OwnScaler gives none for the chain.
  if (scaler == DisplayScaler::kRepeatedBilinear)
    return ScreenScaler::kGdiChainBilinear;
  return kScalers[static_cast<size_t>(scaler)];
}

}  // namespace tallovik
