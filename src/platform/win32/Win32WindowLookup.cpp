#include "platform/win32/Win32WindowLookup.h"

#include <windows.h>

#include "platform/win32/Win32Handle.h"

namespace tallovik {

int32_t Win32WindowLookup::ScreenWidth() const {
  return GetSystemMetrics(SM_CXSCREEN);
}

int32_t Win32WindowLookup::ScreenHeight() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

WindowHandle Win32WindowLookup::WindowFromPoint(int32_t x, int32_t y) const {
  // The deepest visible window at the point, a child window included: a child with a handle of
  // its own covering the table counts as covering it.
  return FromHwnd(::WindowFromPoint(POINT{x, y}));
}

bool Win32WindowLookup::IsWindow(WindowHandle window) const {
  return window != kNoWindow && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool Win32WindowLookup::IsWindowVisible(WindowHandle window) const {
  return window != kNoWindow && ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32WindowLookup::GetWindowRect(WindowHandle window, TRect& rect) const {
  RECT outer{};
  if (window == kNoWindow || !::GetWindowRect(ToHwnd(window), &outer))
    return false;
  rect = TRect{outer.left, outer.top, outer.right, outer.bottom};
  return true;
}

}  // namespace tallovik
