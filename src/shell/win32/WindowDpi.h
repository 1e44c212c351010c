#pragma once

#include <windows.h>

#include <cstdint>

// Messages of newer Windows that older headers may lack.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace tallovik {

// The dpi `window` works at (GetDpiForWindow: its monitor's for a per-monitor aware window),
// looked up at run time; 96 on a system without it, for no window, and for an answer outside
// the range the windows scale to.
int32_t DpiOfWindow(HWND window);

// `dpi` when the windows scale to it, else 96.
int32_t UsableDpi(int32_t dpi);

// The outer size a window of these styles needs for a client area of `width` x `height` at
// `dpi`: AdjustWindowRectExForDpi where the system has it, else AdjustWindowRectEx (the frame at
// the system's own dpi).
SIZE OuterSizeForClient(int32_t width, int32_t height, DWORD style, DWORD exStyle, int32_t dpi);

// Moves and sizes `window` to the rectangle WM_DPICHANGED suggests (its lParam).
void TakeSuggestedRect(HWND window, LPARAM suggestedRect);

// A font of `pixelHeight96` character height at 96 dpi, at `dpi`; the caller owns it.
HFONT MakeFontAtDpi(const wchar_t* face, int32_t pixelHeight96, int32_t dpi);

}  // namespace tallovik
