#pragma once

#include <cstdint>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik {

// Copies what the screen shows into a 24-bit bitmap.
class ScreenCapture {
 public:
  // Captures wider or higher than this are refused (no display makes such a bitmap, and asking
  // for one would take gigabytes).
  static constexpr int32_t kMaxCaptureSide = 16384;

  virtual ~ScreenCapture() = default;
  // `dest` becomes (Right - Left) x (Bottom - Top) pixels, pixel (x, y) being the screen's
  // (Left + x, Top + y); Right and Bottom lie outside. A capture the platform refuses (nothing to
  // read, a locked or secure desktop, a rectangle of no size) leaves `dest` empty, never a
  // picture that could pass for an empty table.
  virtual void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) = 0;
};

}  // namespace tallovik
