#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "imaging/Bitmap.h"
#include "imaging/ScaleRatio.h"

namespace tallovik {

// The ways a display may enlarge a window that does not scale itself. Windows does not say which
// one a system uses (the compositor's smooth stretch, GDI's StretchBlt for "System (Enhanced)"),
// so the simulated desktop can show a window with any of them, and the counter is never told.
enum class DisplayScaler : uint8_t {
  kNearest,          // each screen pixel repeats the window pixel under its centre (StretchBlt)
  kBilinear,         // bilinear, window and screen pixel centres aligned
  kBilinearCorners,  // bilinear, first and last pixels aligned (corner taps)
  kBox,              // each screen pixel the area average of the window pixels it covers
  kCatmullRom,       // bicubic with a = -1/2
  kBicubic,          // bicubic with a = -3/4
  kLanczos3,         // windowed sinc over three lobes: it sharpens, and rings beside hard edges
};

inline constexpr size_t kDisplayScalerCount = 7;
// Every scaler, in the order above.
std::span<const DisplayScaler> AllDisplayScalers();
// The name the tools take (`--scaler NAME`): nearest, bilinear, bilinear-corners, box,
// catmull-rom, bicubic, lanczos3.
std::string_view DisplayScalerName(DisplayScaler scaler);
std::optional<DisplayScaler> DisplayScalerFromName(std::string_view name);

// One screen pixel along an axis: the window pixels it blends, with weights that sum to 1.
struct DisplayBlend {
  static constexpr int32_t kMaxTaps = 20;  // a box over up to 1 / kMaxScaleFactor of a pixel
  std::array<int32_t, kMaxTaps> Index{};
  std::array<double, kMaxTaps> Weight{};
  int32_t Count = 0;
};

// The blend that screen pixel `shownIndex` (0 .. shownLength - 1, from the window's corner) shows
// of a window ownLength pixels long, stretched by `scale` (usable, in lowest terms) to
// shownLength. Positions past either end of the window take its end pixel, as a display repeats
// the edge of what it stretches.
DisplayBlend BlendAt(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength, int32_t shownLength,
                     int64_t shownIndex);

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

}  // namespace tallovik
