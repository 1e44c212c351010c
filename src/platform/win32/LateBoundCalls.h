#pragma once

#include <windows.h>

namespace tallovik {

// The one home of the Windows functions the program looks up at run time: those that Windows 7
// lacks, or that live in a DLL the program does not link, so that Tallovik.exe starts on every
// system its manifest names. Each is null where the system lacks it; a caller takes the older way
// then.
struct LateBoundCalls {
  // user32, Windows 10 1607 on: the dpi a window works at, and a frame's size at a dpi.
  UINT(WINAPI* GetDpiForWindow)(HWND window) = nullptr;
  BOOL(WINAPI* AdjustWindowRectExForDpi)
  (LPRECT rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) = nullptr;
  // shcore, Windows 8.1 on: a monitor's dpi; `kind` 0 is MDT_EFFECTIVE_DPI.
  HRESULT(WINAPI* GetDpiForMonitor)(HMONITOR monitor, int kind, UINT* dpiX, UINT* dpiY) = nullptr;
  // dwmapi, Windows Vista on: a window attribute (asked only for DWMWA_CLOAKED, which Windows 8
  // added; older systems refuse the question).
  HRESULT(WINAPI* DwmGetWindowAttribute)
  (HWND window, DWORD attribute, void* value, DWORD size) = nullptr;
};

// The calls, looked up at the first use and kept for the run (the DLLs they come from stay loaded
// until the program ends; shcore and dwmapi are loaded from the system folder only, never a copy
// planted beside the program).
const LateBoundCalls& LateBound();

}  // namespace tallovik
