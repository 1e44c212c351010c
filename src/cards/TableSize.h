#pragma once

#include <cstdint>

namespace tallovik {

// The sizes the game client's table window comes in, in its own pixels (frame included): 701..899
// wide and 601..799 high, bounds included. Only a window of such a size is read as a table.
inline constexpr int32_t kMinTableWidth = 701;
inline constexpr int32_t kMaxTableWidth = 899;
inline constexpr int32_t kMinTableHeight = 601;
inline constexpr int32_t kMaxTableHeight = 799;

// Taken in 64 bits, so that the size of any 32-bit rectangle can be tested.
constexpr bool IsTableWindowSize(int64_t width, int64_t height) {
  return width >= kMinTableWidth && width <= kMaxTableWidth && height >= kMinTableHeight &&
         height <= kMaxTableHeight;
}

}  // namespace tallovik
