#pragma once

#include <cstdint>
#include <vector>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"
#include "platform/WindowHandle.h"

namespace tallovik {

// What the tracking asks of the windowing system to find and follow the table window.
class WindowLookup {
 public:
  virtual ~WindowLookup() = default;
  // Size of the primary screen in pixels.
  virtual int32_t ScreenWidth() const = 0;
  virtual int32_t ScreenHeight() const = 0;
  // The window a user sees at the screen point, or kNoWindow.
  virtual WindowHandle WindowFromPoint(int32_t x, int32_t y) const = 0;
  virtual bool IsWindow(WindowHandle window) const = 0;
  virtual bool IsWindowVisible(WindowHandle window) const = 0;
  // Fills the outer rectangle in screen pixels (Right and Bottom outside); false when the
  // window is gone, and then `rect` is left as it was.
  virtual bool GetWindowRect(WindowHandle window, ScreenRect& rect) const = 0;
  // Physical pixels the desktop shows per pixel of the window's own: its monitor's dpi over the
  // dpi the window draws at (1 for a window that scales itself, and on a 100 % monitor). Asked
  // afresh whenever needed: a window dragged to another monitor changes it. 1 / 1 for a window
  // that is gone.
  virtual ScaleRatio WindowScale(WindowHandle window) const = 0;
  // The visible top-level windows, front to back, on every monitor. `windows` is cleared and
  // filled; its capacity is kept, so a caller that keeps the vector allocates nothing once it
  // is large enough.
  virtual void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const = 0;
};

}  // namespace tallovik
