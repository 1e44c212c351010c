#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "display/DisplayScaler.h"

namespace tallovik {

// What stretches a window on a simulated display: the simulator's own filters (DisplayScaler, in
// its order and under its names) or a real graphics library. Every one maps screen pixel i's
// centre, i + 1/2, to the own position OwnAt(i + 1/2), and repeats the window's edge
// pixels past its edges.
enum class ScreenScaler : uint8_t {
  // The simulator's own filters, in double precision (see DisplayScaler; all but its last, the
  // GDI chain's model, which the chain below shows).
  kNearest,
  kBilinear,
  kBilinearCorners,
  kBox,
  kCatmullRom,
  kBicubic,
  kLanczos3,
  // pixman, the X server's compositing library, through a 16.16 fixed-point transform from screen
  // to own pixels (its own rounding of the ratio and the origin):
  kPixmanNearest,   // the own pixel under the centre; a centre on a pixel edge takes the left one
  kPixmanBilinear,  // bilinear over pixel centres, weights rounded to 7 bits
  kPixmanBox,       // separable convolution, box over box (an area average), 16 sub-pixel phases
  // Mesa's OpenGL ES in software (llvmpipe), as a compositor draws a window: the own frame as a
  // texture on a quad over the screen rectangle, read back from the frame buffer.
  kGlLinear,   // GL_LINEAR: bilinear in the texture unit's fixed point (8-bit weights)
  kGlNearest,  // GL_NEAREST
  // Windows' "System (Enhanced)" / GDI scaling: every pixel repeated ceil(scale) times, then
  // pixman down to the screen rectangle.
  kGdiChainBilinear,  // ... with pixman's bilinear
  kGdiChainBox,       // ... with pixman's box convolution
};

inline constexpr size_t kScreenScalerCount = 14;
std::span<const ScreenScaler> AllScreenScalers();
// The real libraries' scalers only (pixman, Mesa, the GDI chain).
std::span<const ScreenScaler> LibraryScreenScalers();

// The name the tools take: the simulator's names (nearest, bilinear, ...), then pixman-nearest,
// pixman-bilinear, pixman-box, gl-linear, gl-nearest, gdi-chain (pixman's bilinear),
// gdi-chain-box.
std::string_view ScreenScalerName(ScreenScaler scaler);
std::optional<ScreenScaler> ScreenScalerFromName(std::string_view name);

// The simulator's own filter, or none for a library's.
std::optional<DisplayScaler> OwnScaler(ScreenScaler scaler);
// The display that shows a window as `scaler` models it: the simulator's own filter, or for the
// repeat-then-bilinear model, the GDI chain with pixman's bilinear.
ScreenScaler FromOwnScaler(DisplayScaler scaler);

}  // namespace tallovik
