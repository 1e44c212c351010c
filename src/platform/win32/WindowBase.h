#pragma once

#include <windows.h>

#include <cstdint>

namespace tallovik {

// What a window class asks of the system when it is registered.
struct WindowClassLook {
  const wchar_t* ClassName = nullptr;  // what FindWindowW and the tests know the windows by
  HICON Icon = nullptr;
  HBRUSH Background = nullptr;  // nullptr: the window paints its whole client area itself
};

// Where and how a window is made.
struct WindowPlace {
  DWORD ExStyle = 0;
  DWORD Style = 0;
  const wchar_t* Caption = nullptr;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  HWND Owner = nullptr;
};

// One C++ object per window: a static window procedure finds the object from the window's user
// data and forwards every message to its `HandleMessage(UINT, WPARAM, LPARAM)`. `Derived` makes
// the window with `CreateOnce` and may befriend this base to keep `HandleMessage` private.
template <class Derived>
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // The window while it exists; nullptr before creation and after destruction.
  HWND Handle() const noexcept { return window_; }
  // Destroys the window now, while the object can still answer its last messages. Derived
  // destructors call it.
  void Destroy() {
    if (window_ != nullptr)
      DestroyWindow(window_);
  }

 protected:
  WindowBase() = default;
  // A window still there when only the base is left must not call into the rest of the object:
  // it is cut loose, then destroyed.
  ~WindowBase() {
    if (window_ == nullptr)
      return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }

  // Registers the window class once per module (a later look for the same class name is
  // ignored), then creates the window; false when the system refuses either. The derived
  // object sees WM_NCCREATE and WM_CREATE already.
  bool CreateOnce(HINSTANCE instance, const WindowClassLook& look, const WindowPlace& place) {
    if (window_ != nullptr || !RegisterOnce(instance, look))
      return false;
    CreateWindowExW(place.ExStyle, look.ClassName, place.Caption, place.Style, place.Left,
                    place.Top, place.Width, place.Height, place.Owner, nullptr, instance, this);
    return window_ != nullptr;
  }

 private:
  static bool RegisterOnce(HINSTANCE instance, const WindowClassLook& look) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(instance, look.ClassName, &windowClass))
      return true;
    windowClass.lpfnWndProc = &WindowBase::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = look.Icon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = look.Background;
    windowClass.lpszClassName = look.ClassName;
    return RegisterClassExW(&windowClass) != 0;
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* base =
          static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      base->window_ = window;
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(base));
    }
    auto* base = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (base == nullptr)
      return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = static_cast<Derived*>(base)->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      // The last message: from here on the handle names nothing, or another window.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      base->window_ = nullptr;
    }
    return result;
  }

  HWND window_ = nullptr;
};

}  // namespace tallovik
