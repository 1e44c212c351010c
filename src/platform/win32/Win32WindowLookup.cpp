#include "platform/win32/Win32WindowLookup.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "platform/win32/LateBoundCalls.h"
#include "platform/win32/Win32Handle.h"

namespace tallovik {
namespace {

constexpr int kEffectiveDpi = 0;   // MDT_EFFECTIVE_DPI, for GetDpiForMonitor
constexpr DWORD kDwmCloaked = 14;  // DWMWA_CLOAKED, for DwmGetWindowAttribute

bool IsCloaked(HWND window) {
  const auto attribute = LateBound().DwmGetWindowAttribute;
  if (attribute == nullptr)
    return false;
  DWORD cloaked = 0;
  return attribute(window, kDwmCloaked, &cloaked, sizeof(cloaked)) == S_OK && cloaked != 0;
}

BOOL CALLBACK AddVisibleWindow(HWND window, LPARAM context) {
  auto& windows = *reinterpret_cast<std::vector<WindowHandle>*>(context);
  if (!::IsWindowVisible(window) || ::IsIconic(window) || IsCloaked(window))
    return TRUE;
  // No exception may cross the system's callback: out of memory ends the walk instead, and the
  // windows found so far (the front ones) are kept.
  try {
    windows.push_back(FromHwnd(window));
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// The desktop's own window, or the shell's: Program Manager, or the WorkerW window that holds the
// icons' view when the wallpaper is drawn apart.
bool IsDesktop(HWND window) {
  if (window == nullptr || window == GetDesktopWindow())
    return window != nullptr;
  const HWND root = GetAncestor(window, GA_ROOT);
  if (root == GetShellWindow())
    return true;
  wchar_t name[16] = {};
  GetClassNameW(root, name, 16);
  return std::wstring_view(name) == L"WorkerW" &&
         FindWindowExW(root, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
}

}  // namespace

int32_t Win32WindowLookup::ScreenWidth() const {
  return GetSystemMetrics(SM_CXSCREEN);
}

int32_t Win32WindowLookup::ScreenHeight() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

WindowHandle Win32WindowLookup::WindowFromPoint(int32_t x, int32_t y) const {
  // The deepest visible window at the point, a child window included: a child with a handle of
  // its own covering the table counts as covering it. The desktop itself (its own window, or the
  // shell's window of icons with its children) is no window there, as a user sees it: neither is
  // ever a table, nor the table's window at an occlusion point.
  const HWND window = ::WindowFromPoint(POINT{x, y});
  return IsDesktop(window) ? kNoWindow : FromHwnd(window);
}

bool Win32WindowLookup::IsWindow(WindowHandle window) const {
  return window != kNoWindow && ::IsWindow(ToHwnd(window)) != FALSE;
}

bool Win32WindowLookup::IsWindowVisible(WindowHandle window) const {
  return window != kNoWindow && ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32WindowLookup::GetWindowRect(WindowHandle window, ScreenRect& rect) const {
  RECT outer{};
  if (window == kNoWindow || !::GetWindowRect(ToHwnd(window), &outer))
    return false;
  rect = ScreenRect{outer.left, outer.top, outer.right, outer.bottom};
  return true;
}

// The monitor's dpi over the window's own: an unaware window draws at 96 and the system
// stretches it, a system-aware one at the system dpi, a per-monitor aware one at its monitor's
// (ratio 1). Anything the system cannot answer gives 1.
ScaleRatio Win32WindowLookup::WindowScale(WindowHandle window) const {
  const auto dpiForWindow = LateBound().GetDpiForWindow;
  const auto dpiForMonitor = LateBound().GetDpiForMonitor;
  if (window == kNoWindow || dpiForWindow == nullptr || dpiForMonitor == nullptr)
    return ScaleRatio{};
  const HWND hwnd = ToHwnd(window);
  const UINT windowDpi = dpiForWindow(hwnd);
  HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONULL);
  UINT monitorDpiX = 0;
  UINT monitorDpiY = 0;
  if (windowDpi == 0 || monitor == nullptr ||
      dpiForMonitor(monitor, kEffectiveDpi, &monitorDpiX, &monitorDpiY) != S_OK ||
      monitorDpiX == 0 || monitorDpiX > static_cast<UINT>(kMaxScaleTerm) ||
      windowDpi > static_cast<UINT>(kMaxScaleTerm)) {
    return ScaleRatio{};
  }
  return ReducedScale(
      ScaleRatio{static_cast<int32_t>(monitorDpiX), static_cast<int32_t>(windowDpi)});
}

void Win32WindowLookup::VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const {
  windows.clear();
  ::EnumWindows(AddVisibleWindow, reinterpret_cast<LPARAM>(&windows));
}

}  // namespace tallovik
