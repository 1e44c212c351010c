#pragma once

#include <cstdint>

namespace tallovik {

// A top-level window as the desktop names it; 0 is "none".
using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

}  // namespace tallovik
