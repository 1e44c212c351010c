#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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
  // Every pixel repeated to the whole factor at or above the ratio, then bilinear down to the
  // ratio ("System (Enhanced)" scaling: the window drawn at a whole factor, then smoothed to the
  // monitor's scale). Two own pixels blend only within half a repeated pixel of their edge.
  kRepeatedBilinear,
};

inline constexpr size_t kDisplayScalerCount = 8;
// Every scaler, in the order above.
std::span<const DisplayScaler> AllDisplayScalers();
// The name the tools take (`--scaler NAME`): nearest, bilinear, bilinear-corners, box,
// catmull-rom, bicubic, lanczos3, repeat-bilinear.
std::string_view DisplayScalerName(DisplayScaler scaler);
std::optional<DisplayScaler> DisplayScalerFromName(std::string_view name);

}  // namespace tallovik
