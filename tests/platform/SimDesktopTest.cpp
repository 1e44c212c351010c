#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/DisplayStretch.h"

namespace tallovik {
namespace {

TEST(SimDesktop, WindowFromPointFindsTopmostVisibleWindow) {
  SimDesktop desktop(100, 80);
  const WindowHandle below = desktop.AddWindow({10, 10, 60, 60}, Bitmap(50, 50, kWhite));
  // The two windows share columns 40 to 59 and rows 40 to 59, so (45, 45) lies in both and tells
  // which one is on top. The window added later starts above.
  const WindowHandle above = desktop.AddWindow({40, 40, 90, 70}, Bitmap(50, 30, kRed));
  EXPECT_EQ(desktop.WindowFromPoint(20, 20), below);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), above);
  EXPECT_EQ(desktop.WindowFromPoint(90, 45), kNoWindow);  // Right lies outside
  EXPECT_EQ(desktop.WindowFromPoint(5, 5), kNoWindow);
  // Hiding takes a window out of hit testing but keeps its place in the order: shown again, it
  // would cover the point, which is why the lower window must be raised before the next check.
  desktop.SetVisible(above, false);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), below);
  desktop.SetVisible(above, true);
  desktop.BringToTop(below);
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), below);
  desktop.CloseWindow(below);
  EXPECT_FALSE(desktop.IsWindow(below));
  EXPECT_EQ(desktop.WindowFromPoint(45, 45), above);
}

TEST(SimDesktop, ListsTheVisibleWindowsFrontToBackWhereverTheyLie) {
  SimDesktop desktop(100, 80);
  desktop.AddMonitor({-120, -40, 0, 60});
  const WindowHandle back = desktop.AddWindow({10, 10, 60, 60}, Bitmap{});
  const WindowHandle hidden = desktop.AddWindow({20, 20, 30, 30}, Bitmap{}, false);
  const WindowHandle left = desktop.AddWindow({-110, -30, -20, 40}, Bitmap{});
  const WindowHandle nowhere = desktop.AddWindow({500, 500, 600, 600}, Bitmap{});
  std::vector<WindowHandle> windows{1, 2, 3, 4, 5, 6, 7, 8};
  const size_t capacity = windows.capacity();
  desktop.VisibleTopLevelWindows(windows);
  EXPECT_EQ(windows, (std::vector<WindowHandle>{nowhere, left, back}));
  EXPECT_EQ(windows.capacity(), capacity);
  desktop.BringToTop(back);
  desktop.SetVisible(hidden, true);
  desktop.CloseWindow(nowhere);
  desktop.VisibleTopLevelWindows(windows);
  EXPECT_EQ(windows, (std::vector<WindowHandle>{back, left, hidden}));
}

TEST(SimDesktop, CaptureComposesWindowsAndReadsBlackOffScreen) {
  SimDesktop desktop(100, 80);
  Bitmap content(50, 50, kWhite);
  content.SetPixel(0, 0, kRed);
  desktop.AddWindow({10, 10, 60, 60}, content);
  Bitmap shot;
  // The capture starts two columns left of the window and one row above it, so shot (2, 1) is
  // screen (10, 10), the red pixel, and (3, 1) is its white neighbour.
  desktop.CaptureScreenRect({8, 9, 12, 11}, shot);
  ASSERT_EQ(shot.Width(), 4);
  ASSERT_EQ(shot.Height(), 2);
  EXPECT_EQ(shot.ColorAt(0, 0), SimDesktop::kDesktopColor);
  EXPECT_EQ(shot.ColorAt(2, 1), kRed);
  EXPECT_EQ(shot.ColorAt(3, 1), kWhite);
  // Takes columns -2 to 0 and rows 79 to 80. Only shot (2, 0), which is screen (0, 79), lies on
  // the 100 x 80 screen; the rest reads black.
  desktop.CaptureScreenRect({-2, 79, 1, 81}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kBlack);
  EXPECT_EQ(shot.ColorAt(2, 0), SimDesktop::kDesktopColor);
  EXPECT_EQ(shot.ColorAt(2, 1), kBlack);
}

TEST(SimDesktop, CaptureShowsFramesWhereContentEndsAndNoHiddenWindows) {
  SimDesktop desktop(100, 80);
  // The content is smaller than its window: it covers columns 10 to 29 and rows 10 to 19, and the
  // frame colour fills the rest up to (59, 59).
  desktop.AddWindow({10, 10, 60, 60}, Bitmap(20, 10, kRed));
  // Added as hidden, above the first window and as large as the screen, so it would turn the red
  // and frame pixels white if it were drawn.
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
  // Straddles the corner where the content ends: shot (1, 1) is screen (29, 19), the last red
  // pixel, with the frame to its right and below. A partial capture must agree with the whole
  // screenshot.
  desktop.CaptureScreenRect({28, 18, 32, 21}, shot);
  EXPECT_EQ(shot.ColorAt(1, 1), kRed);
  EXPECT_EQ(shot.ColorAt(2, 1), SimDesktop::kFrameColor);
  EXPECT_EQ(shot.ColorAt(1, 2), SimDesktop::kFrameColor);
}

TEST(SimDesktop, ACaptureInsideCoveringWindowsShowsTheTopmostAndWhatLiesAboveIt) {
  SimDesktop desktop(100, 80);
  desktop.AddWindow({0, 0, 100, 80}, Bitmap(100, 80, kRed));
  desktop.AddWindow({5, 5, 95, 75}, Bitmap(90, 70, kWhite));    // covers every capture below
  desktop.AddWindow({60, 20, 80, 30}, Bitmap(20, 10, kBlack));  // over part of them
  desktop.AddWindow({10, 10, 60, 60}, Bitmap(20, 10, kRed));    // its content ends early
  Bitmap shot;
  desktop.CaptureScreenRect({30, 25, 70, 35}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), SimDesktop::kFrameColor);
  EXPECT_EQ(shot.ColorAt(35, 0), kBlack);
  EXPECT_EQ(shot.ColorAt(35, 9), kWhite);
  desktop.CaptureScreenRect({62, 25, 70, 35}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kBlack);
  EXPECT_EQ(shot.ColorAt(0, 9), kWhite);
  desktop.CaptureScreenRect({12, 11, 16, 13}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kRed);
}

TEST(SimDesktop, FrameColourFillsAWindowWithoutContentAndTakenContentLeavesTheFrame) {
  SimDesktop desktop(100, 80);
  // An empty bitmap is allowed as content; the whole window then shows its frame colour.
  const WindowHandle plain = desktop.AddWindow({0, 0, 30, 20}, Bitmap{});
  desktop.SetFrameColor(plain, kRed);
  const WindowHandle scaled = desktop.AddWindow({40, 10, 60, 30}, Bitmap(10, 10, kWhite));
  // At 2:1 the 10 x 10 content fills the 20 x 20 window, so its last pixel (59, 29) is white
  // rather than frame.
  desktop.SetScale(scaled, ScaleRatio{2, 1});
  Bitmap shot = desktop.Screenshot();
  EXPECT_EQ(shot.ColorAt(0, 0), kRed);
  EXPECT_EQ(shot.ColorAt(29, 19), kRed);
  EXPECT_EQ(shot.ColorAt(30, 19), SimDesktop::kDesktopColor);
  EXPECT_EQ(shot.ColorAt(59, 29), kWhite);

  // The content comes out whole, and the window, stretched picture and all, shows its frame.
  EXPECT_EQ(desktop.TakeContent(scaled), Bitmap(10, 10, kWhite));
  shot = desktop.Screenshot();
  EXPECT_EQ(shot.ColorAt(40, 10), SimDesktop::kFrameColor);
  EXPECT_EQ(shot.ColorAt(59, 29), SimDesktop::kFrameColor);
  // Taking moves the content out, so a second take finds nothing. The same empty answer comes for
  // a window that has been closed.
  EXPECT_TRUE(desktop.TakeContent(scaled).IsEmpty());
  desktop.CloseWindow(plain);
  EXPECT_TRUE(desktop.TakeContent(plain).IsEmpty());
}

TEST(SimDesktop, RefusedCapturesLeaveAnEmptyBitmap) {
  SimDesktop desktop(100, 80);
  // Starts with a size, so that an empty result shows the capture cleared what was there.
  Bitmap shot(5, 5);
  desktop.CaptureScreenRect({10, 10, 10, 20}, shot);
  EXPECT_TRUE(shot.IsEmpty());
  shot.Reset(5, 5);
  desktop.SetCapturesRefused(true);
  desktop.CaptureScreenRect({0, 0, 10, 10}, shot);
  EXPECT_TRUE(shot.IsEmpty());
  // Both calls count, the one without columns as well as the one refused by the switch.
  EXPECT_EQ(desktop.CaptureCount(), 2);
}

TEST(SimDesktop, ShowsAWindowStretchedByItsScaleAndReportsIt) {
  SimDesktop desktop(100, 80);
  Bitmap content(2, 1, kBlack);
  content.SetPixel(1, 0, kWhite);
  const WindowHandle window = desktop.AddWindow({10, 10, 14, 12}, content);
  EXPECT_EQ(desktop.WindowScale(window), (ScaleRatio{1, 1}));
  // Doubles the 2 x 1 content to the 4 x 2 pixels of the window.
  desktop.SetScale(window, ScaleRatio{2, 1});
  EXPECT_EQ(desktop.WindowScale(window), (ScaleRatio{2, 1}));
  // A handle that names no window reports 1:1, so callers need not check it first.
  EXPECT_EQ(desktop.WindowScale(kNoWindow), (ScaleRatio{1, 1}));
  Bitmap shot;
  desktop.CaptureScreenRect({10, 10, 14, 12}, shot);
  // Black and white blended over the pixel centres: 0, 1/4, 3/4, 1 of the way.
  const Rgb expected[] = {kBlack, Rgb{64, 64, 64}, Rgb{191, 191, 191}, kWhite};
  for (int32_t x = 0; x < 4; ++x) {
    EXPECT_EQ(shot.ColorAt(x, 0), expected[x]) << x;
    EXPECT_EQ(shot.ColorAt(x, 1), expected[x]) << x;
  }
  // A recorded picture is shown as it is, whatever the scale.
  desktop.SetScreenPicture(window, Bitmap(4, 2, kRed));
  desktop.CaptureScreenRect({10, 10, 14, 12}, shot);
  EXPECT_EQ(shot, Bitmap(4, 2, kRed));
}

// A new frame of a stretched window is stretched again only where it changed, in runs of rows
// (the hand and the plays of a table, far apart, or many runs merged), to the same bytes as a
// whole stretch of the frame.
TEST(SimDesktop, AStretchedWindowsNewFrameShowsAsAWholeStretchOfIt) {
  Bitmap before(60, 200, Rgb{30, 120, 60});
  before.FillRect(5, 5, 54, 194, kWhite);
  const ScaleRatio scale{3, 2};
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    SCOPED_TRACE(DisplayScalerName(scaler));
    SimDesktop desktop(400, 400);
    desktop.SetScaler(scaler);
    const WindowHandle window = desktop.AddWindow({0, 0, 90, 300}, before);
    desktop.SetScale(window, scale);
    Bitmap after = before;
    // Each run moves one column right for every ten rows of its top, and the colours vary between
    // black and red, so rows stretched from the wrong place would not match.
    for (const int32_t top : {10, 20, 60, 100, 130, 160, 185})  // runs near and far apart
      after.FillRect(8 + top / 10, top, 30 + top / 10, top + 4, top % 20 == 0 ? kBlack : kRed);
    desktop.SetContent(window, after);
    Bitmap shot;
    desktop.CaptureScreenRect({0, 0, 90, 300}, shot);
    Bitmap whole;
    StretchForDisplay(after, scale, scaler, 90, 300, whole);
    EXPECT_EQ(shot, whole);
  }
}

TEST(SimDesktop, MonitorsBesideThePrimaryScreenShowTheDesktopToo) {
  SimDesktop desktop(100, 80);
  desktop.AddMonitor({-50, -20, 0, 80});
  desktop.AddWindow({-30, 10, 10, 20}, Bitmap(40, 10, kRed));
  Bitmap shot;
  // Shot (x, y) is screen (x - 60, y + 5). So (15, 0) is (-45, 5) on the second monitor, (35, 6)
  // and (65, 6) are (-25, 11) and (5, 11) in the window on either side of column 0, and (75, 6) is
  // (15, 11), past its right edge.
  desktop.CaptureScreenRect({-60, 5, 20, 15}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kBlack);                      // on no monitor
  EXPECT_EQ(shot.ColorAt(15, 0), SimDesktop::kDesktopColor);  // the second monitor's desktop
  EXPECT_EQ(shot.ColorAt(35, 6), kRed);                       // the window on both monitors
  EXPECT_EQ(shot.ColorAt(65, 6), kRed);
  EXPECT_EQ(shot.ColorAt(75, 6), SimDesktop::kDesktopColor);
  // Above the primary screen and right of the second monitor there is none.
  desktop.CaptureScreenRect({10, -5, 11, -4}, shot);
  EXPECT_EQ(shot.ColorAt(0, 0), kBlack);
}

}  // namespace
}  // namespace tallovik
