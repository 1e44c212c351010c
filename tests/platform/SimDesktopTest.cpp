#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

TEST(SimDesktop, WindowFromPointFindsTopmostVisibleWindow) {
  SimDesktop desktop(100, 80);
  const WindowHandle below = desktop.AddWindow({10, 10, 60, 60}, Bitmap(50, 50, kWhite));
  const WindowHandle above = desktop.AddWindow({40, 40, 90, 70}, Bitmap(50, 30, kRed));
  EXPECT_EQ(desktop.WindowFromPoint(20, 20), below);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), above);
  EXPECT_EQ(desktop.WindowFromPoint(90, 45), kNoWindow);  // Right lies outside
  EXPECT_EQ(desktop.WindowFromPoint(5, 5), kNoWindow);
  desktop.SetVisible(above, false);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), below);
  desktop.SetVisible(above, true);
  desktop.BringToTop(below);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), below);
  desktop.CloseWindow(below);
  EXPECT_FALSE(desktop.IsWindow(below));
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), above);
}

TEST(SimDesktop, CaptureComposesWindowsAndReadsBlackOffScreen) {
  SimDesktop desktop(100, 80);
  Bitmap content(50, 50, kWhite);
  content.SetPixel(0, 0, kRed);
  desktop.AddWindow({10, 10, 60, 60}, content);
  Bitmap shot;
  desktop.CaptureScreenRect({8, 9, 12, 11}, shot);
  ASSERT_EQ(shot.Width(), 4);
  ASSERT_EQ(shot.Height(), 2);
  EXPECT_EQ(shot.ColorAt(0, 0), SimDesktop::kDesktopColor);
  EXPECT_EQ(shot.ColorAt(2, 1), kRed);
  EXPECT_EQ(shot.ColorAt(3, 1), kWhite);
  desktop.CaptureScreenRect({-2, 79, 1, 81}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kBlack);
  EXPECT_EQ(shot.ColorAt(2, 0), SimDesktop::kDesktopColor);
  EXPECT_EQ(shot.ColorAt(2, 1), kBlack);
}

TEST(SimDesktop, CaptureShowsFramesWhereContentEndsAndNoHiddenWindows) {
  SimDesktop desktop(100, 80);
  desktop.AddWindow({10, 10, 60, 60}, Bitmap(20, 10, kRed));
  desktop.AddWindow({0, 0, 100, 80}, Bitmap(100, 80, kWhite), false);
  desktop.AddWindow({-5, 70, 20, 90}, Bitmap(25, 20, kWhite));  // partly off the screen
  const Bitmap screen = desktop.Screenshot();
  EXPECT_EQ(screen.ColorAt(10, 10), kRed);
  EXPECT_EQ(screen.ColorAt(29, 19), kRed);
  EXPECT_EQ(screen.ColorAt(30, 19), SimDesktop::kFrameColor);
  EXPECT_EQ(screen.ColorAt(29, 20), SimDesktop::kFrameColor);
  EXPECT_EQ(screen.ColorAt(59, 59), SimDesktop::kFrameColor);
  EXPECT_EQ(screen.ColorAt(60, 59), SimDesktop::kDesktopColor);
  EXPECT_EQ(screen.ColorAt(0, 79), kWhite);
  EXPECT_EQ(screen.ColorAt(20, 79), SimDesktop::kDesktopColor);
  Bitmap shot;
  desktop.CaptureScreenRect({28, 18, 32, 21}, shot);
  EXPECT_EQ(shot.ColorAt(1, 1), kRed);
  EXPECT_EQ(shot.ColorAt(2, 1), SimDesktop::kFrameColor);
  EXPECT_EQ(shot.ColorAt(1, 2), SimDesktop::kFrameColor);
}

TEST(SimDesktop, RefusedCapturesLeaveAnEmptyBitmap) {
  SimDesktop desktop(100, 80);
  Bitmap shot(5, 5);
  desktop.CaptureScreenRect({10, 10, 10, 20}, shot);
  EXPECT_TRUE(shot.IsEmpty());
  shot.Reset(5, 5);
  desktop.SetCapturesRefused(true);
  desktop.CaptureScreenRect({0, 0, 10, 10}, shot);
  EXPECT_TRUE(shot.IsEmpty());
  EXPECT_EQ(desktop.CaptureCount(), 2);
}

}  // namespace
}  // namespace tallovik
