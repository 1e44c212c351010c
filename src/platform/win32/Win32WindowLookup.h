#pragma once

#include "platform/WindowLookup.h"

namespace tallovik {

// The windowing system's own answers. Under a per-monitor DPI aware manifest all of them are in
// physical pixels, the same pixels the screen capture reads.
class Win32WindowLookup : public WindowLookup {
 public:
  // Looks up the dpi functions of newer Windows once; without them every window's scale is 1.
  Win32WindowLookup();
  ~Win32WindowLookup() override;
  Win32WindowLookup(const Win32WindowLookup&) = delete;
  Win32WindowLookup& operator=(const Win32WindowLookup&) = delete;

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

 private:
  // GetDpiForWindow (user32, Windows 10 1607 on) and GetDpiForMonitor (shcore, Windows 8.1 on),
  // or null where the system lacks them; typed at their one call.
  void (*dpiForWindow_)() = nullptr;
  void (*dpiForMonitor_)() = nullptr;
  void* shcore_ = nullptr;  // the module that holds GetDpiForMonitor, freed at the end
  // DwmGetWindowAttribute (dwmapi, Windows Vista on), or null; only asked for DWMWA_CLOAKED,
  // which Windows 8 added (older systems refuse the question: no window is cloaked there).
  void (*dwmWindowAttribute_)() = nullptr;
  void* dwmapi_ = nullptr;
};

}  // namespace tallovik
