#pragma once

#include <cstdint>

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
  virtual bool GetWindowRect(WindowHandle window, TRect& rect) const = 0;
};

}  // namespace tallovik
