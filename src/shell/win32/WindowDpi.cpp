/*
 * Fits windows to a dpi, reading it and deriving outer size and font from it, with a fallback
 * wherever a per-dpi system call was not found at run time.
 */
#include "shell/win32/WindowDpi.h"

#include "platform/win32/LateBoundCalls.h"
#include "shell/PanelAtDpi.h"
#include "shell/layout/MainWindowLayout.h"

namespace tallovik {

int32_t UsableDpi(int32_t dpi) {
  return dpi >= kMinScaledDpi && dpi <= kMaxScaledDpi ? dpi : kDefaultDpi;
}

int32_t DpiOfWindow(HWND window) {
  const auto dpiForWindow = LateBound().GetDpiForWindow;
  if (window == nullptr || dpiForWindow == nullptr)
    return kDefaultDpi;
  const UINT dpi = dpiForWindow(window);
  // Compared while still unsigned, so the cast only sees values that fit int32_t.
  return dpi > static_cast<UINT>(kMaxScaledDpi) ? kDefaultDpi
                                                : UsableDpi(static_cast<int32_t>(dpi));
}

SIZE OuterSizeForClient(int32_t width, int32_t height, DWORD style, DWORD exStyle, int32_t dpi) {
  const auto adjustForDpi = LateBound().AdjustWindowRectExForDpi;
  RECT outer{0, 0, width, height};
  if (adjustForDpi != nullptr)
    adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi));
  else
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  // Adjusting can push left and top below zero, so the size is a difference: edges at -8 and 108
  // give 116.
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

HFONT MakeFontAtDpi(const wchar_t* face, int32_t pixelHeight96, int32_t dpi) {
  // A negative height asks for character height; a positive one would mean cell height, internal
  // leading included.
  return CreateFontW(-ScaleToDpi(pixelHeight96, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

void TakeSuggestedRect(HWND window, LPARAM suggestedRect) {
  const RECT* suggested = reinterpret_cast<const RECT*>(suggestedRect);
  // SWP_NOZORDER makes the null insert-after handle ignored, so the window keeps its z-order.
  SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tallovik
