#include "platform/win32/Win32WindowLookup.h"

#include <windows.h>

#include <vector>

#include "platform/win32/Win32Handle.h"

namespace tallovik {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
// GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI = 0, &x, &y) -> S_OK.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;
// DwmGetWindowAttribute(window, DWMWA_CLOAKED = 14, &cloaked, sizeof cloaked) -> S_OK.
using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
constexpr DWORD kDwmCloaked = 14;

struct Enumeration {
  std::vector<WindowHandle>* Windows;
  DwmGetWindowAttributeFn Attribute;
};

bool IsCloaked(HWND window, DwmGetWindowAttributeFn attribute) {
  if (attribute == nullptr)
    return false;
  DWORD cloaked = 0;
  return attribute(window, kDwmCloaked, &cloaked, sizeof(cloaked)) == S_OK && cloaked != 0;
}

BOOL CALLBACK AddVisibleWindow(HWND window, LPARAM context) {
  auto& enumeration = *reinterpret_cast<Enumeration*>(context);
  if (!::IsWindowVisible(window) || ::IsIconic(window) || IsCloaked(window, enumeration.Attribute))
    return TRUE;
  // No exception may cross the system's callback: out of memory ends the walk instead, and the
  // windows found so far (the front ones) are kept.
  try {
    enumeration.Windows->push_back(FromHwnd(window));
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// GetProcAddress names a function of any type; a cast through void (*)() is the one that keeps
// its address whatever its type.
using AnyFunction = void (*)();
AnyFunction Function(HMODULE module, const char* name) {
  if (module == nullptr)
    return nullptr;
  return reinterpret_cast<AnyFunction>(GetProcAddress(module, name));
}

}  // namespace

Win32WindowLookup::Win32WindowLookup() {
  dpiForWindow_ = Function(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  // Only from the system folder, never a planted copy beside the program.
  HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  shcore_ = shcore;
  dpiForMonitor_ = Function(shcore, "GetDpiForMonitor");
  HMODULE dwmapi = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  dwmapi_ = dwmapi;
  dwmWindowAttribute_ = Function(dwmapi, "DwmGetWindowAttribute");
}

Win32WindowLookup::~Win32WindowLookup() {
  if (shcore_ != nullptr)
    FreeLibrary(static_cast<HMODULE>(shcore_));
  if (dwmapi_ != nullptr)
    FreeLibrary(static_cast<HMODULE>(dwmapi_));
}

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
  if (window == kNoWindow || dpiForWindow_ == nullptr || dpiForMonitor_ == nullptr)
    return ScaleRatio{};
  const HWND hwnd = ToHwnd(window);
  const auto dpiForWindow = reinterpret_cast<GetDpiForWindowFn>(dpiForWindow_);
  const auto dpiForMonitor = reinterpret_cast<GetDpiForMonitorFn>(dpiForMonitor_);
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
  Enumeration enumeration{&windows, reinterpret_cast<DwmGetWindowAttributeFn>(dwmWindowAttribute_)};
  ::EnumWindows(AddVisibleWindow, reinterpret_cast<LPARAM>(&enumeration));
}

}  // namespace tallovik
