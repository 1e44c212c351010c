#pragma once

#include <windows.h>

#include "platform/WindowHandle.h"

namespace tallovik {

// The portable code names windows by integer; HWND appears only at the Win32 edge.
inline HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
inline WindowHandle FromHwnd(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

}  // namespace tallovik
