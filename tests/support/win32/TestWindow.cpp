#include "support/win32/TestWindow.h"

#include <cstring>
#include <stdexcept>

namespace tallovik::testing {
namespace {

constexpr wchar_t kClassName[] = L"TallovikTestWindow";

void RegisterClassOnce(WNDPROC windowProc) {
  static const bool registered = [windowProc] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
  }();
  if (!registered)
    throw std::runtime_error("RegisterClassW failed");
}

}  // namespace

TestWindow::TestWindow(const TRect& screenRect, const Bitmap& content) : content_(content) {
  Pack();
  RegisterClassOnce(&TestWindow::WindowProc);
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Tallovik test",
                            WS_POPUP, screenRect.Left, screenRect.Top,
                            screenRect.Right - screenRect.Left, screenRect.Bottom - screenRect.Top,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr)
    throw std::runtime_error("CreateWindowExW failed");
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

TestWindow::~TestWindow() {
  Destroy();
}

void TestWindow::Pack() {
  const size_t rowBytes = static_cast<size_t>(content_.Width()) * Bitmap::kBytesPerPixel;
  const size_t strideInBytes = (rowBytes + 3) & ~static_cast<size_t>(3);
  dibBytes_.assign(strideInBytes * static_cast<size_t>(content_.Height()), 0);
  for (int32_t y = 0; y < content_.Height(); ++y) {
    std::memcpy(dibBytes_.data() + static_cast<size_t>(y) * strideInBytes, content_.Row(y),
                rowBytes);
  }
}

void TestWindow::SetContent(const Bitmap& content) {
  content_ = content;
  Pack();
  InvalidateRect(window_, nullptr, FALSE);
  UpdateWindow(window_);
}

void TestWindow::Destroy() {
  if (window_ != nullptr)
    DestroyWindow(window_);
  window_ = nullptr;
}

LRESULT CALLBACK TestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_PAINT) {
    self->window_ = window;
    self->Paint();
    return 0;
  }
  if (message == WM_ERASEBKGND)
    return 1;  // the picture covers the window
  return DefWindowProcW(window, message, wParam, lParam);
}

void TestWindow::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = content_.Width();
  info.bmiHeader.biHeight = -content_.Height();  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(content_.Width()),
                    static_cast<DWORD>(content_.Height()), 0, 0, 0,
                    static_cast<UINT>(content_.Height()), dibBytes_.data(), &info, DIB_RGB_COLORS);
  EndPaint(window_, &paint);
}

bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    GdiFlush();
    if (done())
      return true;
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    Sleep(20);
  }
}

Bitmap PatternBitmap(int32_t width, int32_t height) {
  Bitmap pattern(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      pattern.SetPixel(x, y,
                       Rgb{static_cast<uint8_t>(x * 7 + 3), static_cast<uint8_t>(y * 5 + 11),
                           static_cast<uint8_t>((x ^ y) * 3)});
    }
  }
  return pattern;
}

}  // namespace tallovik::testing
