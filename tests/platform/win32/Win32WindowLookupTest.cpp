#include "platform/win32/Win32WindowLookup.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/Win32Handle.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using testing::PatternBitmap;
using testing::PumpMessagesUntil;
using testing::TestWindow;

TEST(Win32WindowLookup, FollowsARealWindowThroughItsLife) {
  const ScreenRect placed{300, 150, 300 + 801, 150 + 651};
  TestWindow window(placed, PatternBitmap(801, 651));
  const WindowHandle handle = FromHwnd(window.Handle());
  Win32WindowLookup windows;

  EXPECT_TRUE(windows.IsWindow(handle));
  EXPECT_TRUE(windows.IsWindowVisible(handle));
  ScreenRect rect;
  EXPECT_TRUE(windows.GetWindowRect(handle, rect));
  EXPECT_EQ(placed, rect);
  EXPECT_TRUE(PumpMessagesUntil([&] { return windows.WindowFromPoint(700, 475) == handle; }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return windows.WindowFromPoint(300, 150) == handle; }));
  // Right and Bottom lie outside the window.
  EXPECT_NE(handle, windows.WindowFromPoint(300 + 801, 475));
  EXPECT_NE(handle, windows.WindowFromPoint(700, 150 + 651));

  // The test program declares no dpi awareness and the screen runs at 96 dpi: one physical pixel
  // per own pixel, whether or not this system has the dpi functions.
  EXPECT_EQ(windows.WindowScale(handle), (ScaleRatio{1, 1}));
  // Where no window lies, the desktop shows: no window.
  EXPECT_EQ(kNoWindow, windows.WindowFromPoint(2, GetSystemMetrics(SM_CYSCREEN) - 2));

  ShowWindow(window.Handle(), SW_HIDE);
  EXPECT_TRUE(windows.IsWindow(handle));
  EXPECT_FALSE(windows.IsWindowVisible(handle));
  EXPECT_TRUE(PumpMessagesUntil([&] { return windows.WindowFromPoint(700, 475) != handle; }));

  window.Destroy();
  EXPECT_FALSE(windows.IsWindow(handle));
  EXPECT_FALSE(windows.IsWindowVisible(handle));
  const ScreenRect kept{1, 2, 3, 4};
  rect = kept;
  EXPECT_FALSE(windows.GetWindowRect(handle, rect));
  EXPECT_EQ(kept, rect);
}

// Two windows of ours, in the z-order EnumWindows walks; hidden and minimised ones left out.
TEST(Win32WindowLookup, ListsVisibleTopLevelWindowsFrontToBack) {
  TestWindow back(ScreenRect{100, 100, 300, 300}, PatternBitmap(200, 200));
  TestWindow front(ScreenRect{150, 150, 350, 350}, PatternBitmap(200, 200));
  const WindowHandle backHandle = FromHwnd(back.Handle());
  const WindowHandle frontHandle = FromHwnd(front.Handle());
  Win32WindowLookup windows;
  // Where the window stands in the list, or -1 when it is not listed.
  std::vector<WindowHandle> listed;
  const auto position = [&](WindowHandle window) -> std::ptrdiff_t {
    windows.VisibleTopLevelWindows(listed);
    const auto at = std::find(listed.begin(), listed.end(), window);
    return at == listed.end() ? -1 : at - listed.begin();
  };
  SetWindowPos(front.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(PumpMessagesUntil([&] {
    const std::ptrdiff_t frontAt = position(frontHandle);
    return frontAt >= 0 && frontAt < position(backHandle);
  }));

  ShowWindow(front.Handle(), SW_HIDE);
  EXPECT_EQ(position(frontHandle), -1);
  EXPECT_GE(position(backHandle), 0);
  ShowWindow(back.Handle(), SW_MINIMIZE);
  EXPECT_TRUE(PumpMessagesUntil([&] { return position(backHandle) == -1; }));
}

TEST(Win32WindowLookup, NoWindowIsNoWindow) {
  Win32WindowLookup windows;
  ScreenRect rect{1, 2, 3, 4};
  EXPECT_FALSE(windows.IsWindow(kNoWindow));
  EXPECT_FALSE(windows.IsWindowVisible(kNoWindow));
  EXPECT_FALSE(windows.GetWindowRect(kNoWindow, rect));
  EXPECT_EQ((ScreenRect{1, 2, 3, 4}), rect);
  // The scale has no failure result: without a window it is 1:1.
  EXPECT_EQ(windows.WindowScale(kNoWindow), (ScaleRatio{1, 1}));
}

}  // namespace
}  // namespace tallovik
