#include "platform/win32/Win32ScreenCapture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <vector>

#include "imaging/RectCopy.h"
#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using testing::PatternBitmap;
using testing::PumpMessagesUntil;
using testing::TestWindow;

// Captures `screenRect` until it shows `expected`, since the display may lag behind the window.
::testing::AssertionResult CapturesAs(const ScreenRect& screenRect, const Bitmap& expected) {
  Win32ScreenCapture screen;
  Bitmap shot;
  PumpMessagesUntil([&] {
    screen.CaptureScreenRect(screenRect, shot);
    return shot == expected;
  });
  return testing::SameBitmap(expected, shot);
}

TEST(Win32ScreenCapture, ReadsTheScreenPixelsOfAWindow) {
  const Bitmap content = PatternBitmap(120, 100);
  TestWindow window(ScreenRect{100, 200, 220, 300}, content);
  // Right and Bottom lie outside: 50 x 60 pixels, (0, 0) being the screen's (100, 200).
  Bitmap expected;
  CopyRectToBitmap(content, TRect{0, 0, 49, 59}, expected);
  EXPECT_TRUE(CapturesAs(ScreenRect{100, 200, 150, 260}, expected));
  // An inner rectangle lands at its own offset.
  CopyRectToBitmap(content, TRect{13, 7, 13 + 30, 7 + 1}, expected);
  EXPECT_TRUE(CapturesAs(ScreenRect{113, 207, 144, 209}, expected));
}

TEST(Win32ScreenCapture, TakesRectanglesWithNegativeCoordinates) {
  const Bitmap content = PatternBitmap(40, 20);
  TestWindow window(ScreenRect{0, 400, 40, 420}, content);
  Win32ScreenCapture screen;
  Bitmap shot;
  Bitmap onScreen;
  Bitmap expected;
  CopyRectToBitmap(content, TRect{0, 0, 19, 9}, expected);
  // Columns -10..-1 lie left of the primary screen (another monitor, or nothing); columns 0..19
  // are the window's.
  PumpMessagesUntil([&] {
    screen.CaptureScreenRect(ScreenRect{-10, 400, 20, 410}, shot);
    CopyRectToBitmap(shot, TRect{10, 0, 29, 9}, onScreen);
    return onScreen == expected;
  });
  EXPECT_EQ(30, shot.Width());
  EXPECT_EQ(10, shot.Height());
  EXPECT_TRUE(testing::SameBitmap(expected, onScreen));
  if (GetSystemMetrics(SM_XVIRTUALSCREEN) == 0) {
    // No monitor left of the primary one: what lies beyond the screen reads black.
    Bitmap offScreen;
    CopyRectToBitmap(shot, TRect{0, 0, 9, 9}, offScreen);
    EXPECT_TRUE(testing::SameBitmap(Bitmap(10, 10, kBlack), offScreen));
  }
}

TEST(Win32ScreenCapture, RefusedRectanglesLeaveAnEmptyBitmap) {
  const ScreenRect refused[] = {
      {0, 0, 0, 0},                   // no pixels
      {10, 10, 10, 20},               // no columns
      {10, 10, 20, 10},               // no rows
      {10, 10, 5, 20},                // Right left of Left
      {INT32_MAX, 0, INT32_MIN, 10},  // a width that overflows 32 bits
      {INT32_MIN, 0, INT32_MAX, 10},  // wider than any display
      {0, 0, 10, Win32ScreenCapture::kMaxCaptureSide + 1},
  };
  Win32ScreenCapture screen;
  for (const ScreenRect& rect : refused) {
    Bitmap dest(5, 5, kRed);  // a stale picture must not survive
    screen.CaptureScreenRect(rect, dest);
    EXPECT_TRUE(dest.IsEmpty()) << rect.Left << "," << rect.Top << "," << rect.Right << ","
                                << rect.Bottom;
  }
}

TEST(Win32ScreenCapture, NeverLeavesAPictureFromTheKeptSurface) {
  const Bitmap content = PatternBitmap(60, 40);
  TestWindow window(ScreenRect{0, 500, 60, 540}, content);
  bool refuse = false;
  Win32ScreenCapture screen([&](HDC destDc, int destX, int destY, int width, int height,
                                HDC sourceDc, int sourceX, int sourceY, DWORD rop) -> BOOL {
    return !refuse && BitBlt(destDc, destX, destY, width, height, sourceDc, sourceX, sourceY, rop);
  });
  const ScreenRect band{0, 500, 30, 510};
  Bitmap expected;
  CopyRectToBitmap(content, TRect{0, 0, 29, 9}, expected);
  Bitmap shot;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    screen.CaptureScreenRect(band, shot);
    return shot == expected;
  }));
  // A copy the platform refuses between two good ones: nothing, then the screen again.
  refuse = true;
  screen.CaptureScreenRect(band, shot);
  EXPECT_TRUE(shot.IsEmpty());
  refuse = false;
  screen.CaptureScreenRect(band, shot);
  EXPECT_TRUE(testing::SameBitmap(expected, shot));

  if (GetSystemMetrics(SM_XVIRTUALSCREEN) == 0) {
    // The same size again, a third of it left of the screen: where the last capture showed the
    // window, nothing shows now.
    screen.CaptureScreenRect(ScreenRect{-10, 500, 20, 510}, shot);
    Bitmap offScreen;
    CopyRectToBitmap(shot, TRect{0, 0, 9, 9}, offScreen);
    EXPECT_TRUE(testing::SameBitmap(Bitmap(10, 10, kBlack), offScreen));
  }
}

// Releases a batch of GDI objects however the test ends.
struct GdiObjectHeap {
  std::vector<HGDIOBJ> Objects;
  ~GdiObjectHeap() { FreeLast(Objects.size()); }
  void FreeLast(size_t count) {
    for (; count > 0 && !Objects.empty(); --count) {
      DeleteObject(Objects.back());
      Objects.pop_back();
    }
  }
};

// Three sizes in turn, more than the capture keeps: every capture makes and releases a surface.
constexpr ScreenRect kSizesInTurn[] = {{0, 0, 64, 48}, {0, 0, 32, 16}, {10, 10, 26, 26}};

TEST(Win32ScreenCapture, KeepsTheGdiObjectCountOverThousandsOfCaptures) {
  const HANDLE process = GetCurrentProcess();
  const DWORD before = GetGuiResources(process, GR_GDIOBJECTS);
  {
    Win32ScreenCapture screen;
    Bitmap shot;
    screen.CaptureScreenRect(kSizesInTurn[0], shot);
    const DWORD kept = GetGuiResources(process, GR_GDIOBJECTS);
    for (int i = 0; i < 3000; ++i) {
      screen.CaptureScreenRect(kSizesInTurn[i % 3], shot);
      ASSERT_FALSE(shot.IsEmpty()) << "capture " << i;
    }
    screen.CaptureScreenRect(kSizesInTurn[0], shot);
    // Wine does not count (it answers 0); Windows does, and then the count must not move.
    EXPECT_EQ(kept, GetGuiResources(process, GR_GDIOBJECTS));
  }
  EXPECT_EQ(before, GetGuiResources(process, GR_GDIOBJECTS));  // all released at the end
}

TEST(Win32ScreenCapture, KeepsWorkingWithTheGdiTableNearlyFull) {
  // Fill the process's GDI object table up to its limit, then free a few hundred slots: a capture
  // that leaked even one object per call, per new band size or per capture object would run dry
  // within those few hundred, and this holds whether or not the system counts objects for
  // GetGuiResources.
  GdiObjectHeap heap;
  for (;;) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    if (brush == nullptr)
      break;
    heap.Objects.push_back(brush);
    ASSERT_LT(heap.Objects.size(), 1000000u) << "no GDI limit reached";
  }
  ASSERT_GT(heap.Objects.size(), 1000u);
  heap.FreeLast(300);
  Bitmap shot;
  {
    Win32ScreenCapture screen;
    for (int i = 0; i < 2000; ++i) {
      screen.CaptureScreenRect(kSizesInTurn[i % 3], shot);
      ASSERT_FALSE(shot.IsEmpty()) << "capture " << i << " ran out of GDI objects";
    }
  }
  for (int i = 0; i < 1000; ++i) {
    Win32ScreenCapture screen;
    screen.CaptureScreenRect(kSizesInTurn[0], shot);
    screen.CaptureScreenRect(kSizesInTurn[1], shot);
    ASSERT_FALSE(shot.IsEmpty()) << "capture object " << i << " ran out of GDI objects";
  }
}

}  // namespace
}  // namespace tallovik
