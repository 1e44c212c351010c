#pragma once

#include <ostream>

#include "imaging/Rect.h"

namespace tallovik {

// Lets GoogleTest print a rectangle as (Left, Top, Right, Bottom) in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const ScreenRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

}  // namespace tallovik
