#pragma once

#include "platform/ScreenCapture.h"

namespace tallovik {

// Reads the screen through GDI: a display device context, one BitBlt into a memory bitmap, then
// the pixels as top-down 24-bit rows. Screen coordinates are those of the whole virtual screen,
// so a rectangle on a monitor left of or above the primary one has negative coordinates.
class Win32ScreenCapture : public ScreenCapture {
 public:
  // Larger rectangles are refused rather than asking the display for gigabytes.
  static constexpr int32_t kMaxCaptureSide = 16384;

  void CaptureScreenRect(const TRect& screenRect, Bitmap& dest) override;
};

}  // namespace tallovik
