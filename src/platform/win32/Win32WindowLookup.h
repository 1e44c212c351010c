#pragma once

#include "platform/WindowLookup.h"

namespace tallovik {

// The windowing system's own answers. Under a per-monitor DPI aware manifest all of them are in
// physical pixels, the same pixels the screen capture reads.
class Win32WindowLookup : public WindowLookup {
 public:
  int32_t ScreenWidth() const override;
  int32_t ScreenHeight() const override;
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override;
  bool IsWindow(WindowHandle window) const override;
  bool IsWindowVisible(WindowHandle window) const override;
  bool GetWindowRect(WindowHandle window, TRect& rect) const override;
};

}  // namespace tallovik
