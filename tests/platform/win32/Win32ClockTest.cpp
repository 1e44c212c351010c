#include "platform/win32/Win32Clock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>

#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using namespace std::chrono_literals;

TEST(Win32Clock, SleepsAndTreatsNegativeWaitsAsNone) {
  Win32Clock clock;
  const auto start = std::chrono::steady_clock::now();
  clock.Sleep(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
  // -1 handed to the system as it stands would be INFINITE and never return.
  clock.Sleep(-1);
  clock.Sleep(INT32_MIN);
}

// A window that counts the messages it is sent, by kind.
class CountingWindow {
 public:
  CountingWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &CountingWindow::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TallovikClockTestWindow";
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
    timers_ = 0;
    others_ = 0;
  }
  ~CountingWindow() { DestroyWindow(window_); }
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;
  HWND Handle() const { return window_; }
  int32_t Timers() const { return timers_; }
  int32_t Others() const { return others_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER)
      ++timers_;
    if (message == WM_APP)
      ++others_;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  static inline int32_t timers_ = 0;
  static inline int32_t others_ = 0;
  HWND window_ = nullptr;
};

// During a wait: posted messages are dispatched, a window's timer messages are not: they wait,
// coalesced, and the one pending comes after the wait. A WM_QUIT taken during
// the wait is left for the main loop, and the wait lasts its whole time all the same.
TEST(Win32Clock, AWaitDispatchesAllButTimerMessages) {
  testing::DrainMessages();
  CountingWindow window;
  ASSERT_NE(window.Handle(), nullptr);
  SetTimer(window.Handle(), 1, 20, nullptr);
  PostMessageW(window.Handle(), WM_APP, 0, 0);
  Win32Clock clock;
  clock.Sleep(300);
  EXPECT_EQ(1, window.Others());
  EXPECT_EQ(0, window.Timers());
  MSG message{};
  int32_t timerMessages = 0;
  while (PeekMessageW(&message, window.Handle(), WM_TIMER, WM_TIMER, PM_REMOVE))
    ++timerMessages;
  EXPECT_EQ(1, timerMessages) << "a window's timer messages are coalesced: one waits";
  KillTimer(window.Handle(), 1);

  PostQuitMessage(7);
  const auto start = std::chrono::steady_clock::now();
  clock.Sleep(100);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 95ms);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(7u, message.wParam);
}

}  // namespace
}  // namespace tallovik
