#pragma once

#include "platform/WindowLookup.h"

namespace tallovik {

// The windowing system's own answers. Under a per-monitor DPI aware manifest all of them are in
// physical pixels, the same pixels the screen capture reads. The dpi functions of newer Windows
// come from LateBound(); without them every window's scale is 1.
class Win32WindowLookup : public WindowLookup {
 public:
  int32_t ScreenWidth() const override;
  int32_t ScreenHeight() const override;
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override;
  bool IsWindow(WindowHandle window) const override;
  bool IsWindowVisible(WindowHandle window) const override;
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override;
  ScaleRatio WindowScale(WindowHandle window) const override;
  // EnumWindows' order (the z-order, top first), keeping the visible windows a user can see:
  // minimised ones and ones the system cloaks (another virtual desktop, a suspended app) are
  // left out.
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override;
};

}  // namespace tallovik
