/*
 * Puts a known picture on the real screen and lets a test wait until it is there. The window keeps
 * the picture as a bitmap, which gives the size, and as packed DIB rows, which Paint hands to GDI;
 * the two must change together. Windows delivers paint requests through HandleMessage, so a test
 * that waits has to keep pumping messages.
 */
#include "support/win32/TestWindow.h"

#include <stdexcept>

#include "platform/win32/TopDownDib.h"

namespace tallovik::testing {

TestWindow::TestWindow(const ScreenRect& screenRect, const Bitmap& content)
    : content_(content), dibRows_(PackTopDownDib(content)) {
  const WindowClassLook look{kClassName, nullptr, nullptr};  // the picture covers the window
  const WindowPlace place{WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                          WS_POPUP,
                          L"Tallovik test",
                          screenRect.Left,
                          screenRect.Top,
                          screenRect.Right - screenRect.Left,
                          screenRect.Bottom - screenRect.Top,
                          nullptr};
  if (!CreateOnce(GetModuleHandleW(nullptr), look, place))
    throw std::runtime_error("cannot create the test window");
  // Shown without taking the focus; UpdateWindow then paints at once, which is why both forms of
  // the picture are filled before this.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(Handle());
}

TestWindow::~TestWindow() {
  Destroy();
}

void TestWindow::SetContent(const Bitmap& content) {
  content_ = content;
  dibRows_ = PackTopDownDib(content_);
  // Without an invalid area UpdateWindow would send no paint message and the old picture would
  // stay.
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
}

LRESULT TestWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the window
    default:
      return DefWindowProcW(Handle(), message, wParam, lParam);
  }
}

void TestWindow::Paint() {
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(Handle(), &paint);
  const BITMAPINFO info = TopDownDibInfo(content_.Width(), content_.Height());
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(content_.Width()),
                    static_cast<DWORD>(content_.Height()), 0, 0, 0,
                    static_cast<UINT>(content_.Height()), dibRows_.data(), &info, DIB_RGB_COLORS);
  EndPaint(Handle(), &paint);
}

// `done` is asked before the clock, so it is tried at least once even with a timeout of zero.
bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // GDI may hold drawing calls back in a batch; they must go out before `done` looks at the
    // screen.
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
      // The casts wrap at 256: x = 37 gives 262, stored as 6. A step sideways changes red by 7 and
      // a step down changes green by 5, so neighbours differ, but the pattern repeats every 256
      // pixels.
      pattern.SetPixel(x, y,
                       Rgb{static_cast<uint8_t>(x * 7 + 3), static_cast<uint8_t>(y * 5 + 11),
                           static_cast<uint8_t>((x ^ y) * 3)});
    }
  }
  return pattern;
}

}  // namespace tallovik::testing
