#include "tracking/GameWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/sim/SimDesktop.h"

namespace tallovik {
namespace {

std::string Show(const ScreenRect& r) {
  // Built up in place: GCC 12 at -O3 takes `"(" + std::string` for an overlapping copy.
  std::string text = "(";
  text += std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", ";
  text += std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
  return text;
}

TEST(FindGameWindow, TellsATableWindowByItsSize) {
  struct SizeCase {
    int32_t Width;
    int32_t Height;
    bool Qualifies;
  };
  const SizeCase cases[] = {
      {701, 601, true},  {899, 799, true},  {701, 799, true},   {899, 601, true},
      {800, 700, true},  {700, 700, false}, {900, 700, false},  {800, 600, false},
      {800, 800, false}, {700, 600, false}, {1200, 900, false},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    SimDesktop desktop(1920, 1080);  // probe point (860, 540)
    const ScreenRect outer{500, 200, 500 + c.Width, 200 + c.Height};
    const WindowHandle window = desktop.AddWindow(outer, Bitmap());
    ScreenRect rect{1, 2, 3, 4};
    EXPECT_EQ(FindGameWindow(desktop, rect), c.Qualifies ? window : kNoWindow);
    // A window of the wrong size still leaves its rectangle behind.
    EXPECT_EQ(rect, outer) << Show(rect);
  }
}

TEST(FindGameWindow, ProbesOneHundredPixelsLeftOfTheScreensCentre) {
  struct ScreenCase {
    int32_t Width;
    int32_t Height;
    int32_t ProbeX;
    int32_t ProbeY;
  };
  const ScreenCase cases[] = {
      {1366, 768, 583, 384},
      {1920, 1080, 860, 540},
      {1365, 767, 582, 383},  // odd sizes halve downwards
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    // A table window whose top-left pixel is the probe point is found; one pixel further right
    // or down it is not, and neither is one whose last column or row ends just before it.
    const struct {
      int32_t Left;
      int32_t Top;
      bool Found;
    } placements[] = {
        {c.ProbeX, c.ProbeY, true},        {c.ProbeX + 1, c.ProbeY, false},
        {c.ProbeX, c.ProbeY + 1, false},   {c.ProbeX - 800 + 1, c.ProbeY - 700 + 1, true},
        {c.ProbeX - 800, c.ProbeY, false}, {c.ProbeX, c.ProbeY - 700, false},
    };
    for (const auto& p : placements) {
      SimDesktop desktop(c.Width, c.Height);
      const WindowHandle window =
          desktop.AddWindow({p.Left, p.Top, p.Left + 800, p.Top + 700}, Bitmap());
      ScreenRect rect;
      EXPECT_EQ(FindGameWindow(desktop, rect), p.Found ? window : kNoWindow)
          << "window at " << p.Left << ", " << p.Top;
    }
  }
}

TEST(FindGameWindow, WithoutAVisibleWindowTheRectangleIsLeftAlone) {
  SimDesktop desktop(1920, 1080);
  const ScreenRect before{7, 8, 9, 10};
  ScreenRect rect = before;
  EXPECT_EQ(FindGameWindow(desktop, rect), kNoWindow);
  EXPECT_EQ(rect, before);

  const WindowHandle table = desktop.AddWindow({500, 200, 1300, 900}, Bitmap());
  desktop.SetVisible(table, false);
  EXPECT_EQ(FindGameWindow(desktop, rect), kNoWindow);
  EXPECT_EQ(rect, before);

  // A small window over the probe point hides the table and is rejected by its size.
  desktop.SetVisible(table, true);
  desktop.AddWindow({850, 530, 870, 550}, Bitmap());
  EXPECT_EQ(FindGameWindow(desktop, rect), kNoWindow);
  EXPECT_EQ(rect, (ScreenRect{850, 530, 870, 550}));
}

TEST(FindGameWindow, ExtremeRectanglesDoNotOverflowTheSizeTest) {
  // Widths formed in 32 bits would wrap round into the table range.
  SimDesktop desktop(1920, 1080);
  desktop.AddWindow({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Bitmap());
  ScreenRect rect;
  EXPECT_EQ(FindGameWindow(desktop, rect), kNoWindow);
  desktop.AddWindow({INT_MIN + 800, 0, INT_MIN + 1600, 0}, Bitmap());  // not under the probe
  EXPECT_EQ(FindGameWindow(desktop, rect), kNoWindow);
}

TEST(Bands, FollowTheWindowsSize) {
  struct BandCase {
    ScreenRect Window;
    ScreenRect Hand;
    ScreenRect Play;
  };
  const BandCase cases[] = {
      {{100, 50, 900, 750}, {196, 589, 868, 740}, {172, 323, 836, 407}},
      {{100, 50, 801, 651}, {184, 512, 772, 641}, {163, 284, 744, 356}},
      {{0, 0, 899, 799}, {107, 615, 863, 789}, {80, 311, 827, 407}},
      // Off the screen's left and top edges: the percentages are still taken of the size.
      {{-300, -100, 500, 600}, {-204, 439, 468, 590}, {-228, 173, 436, 257}},
      // Products past 32 bits are formed in 64.
      {{0, 0, 30000000, 30000000},
       {3600000, 23100000, 28800000, 29999990},
       {2700000, 11700000, 27600000, 15300000}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {-1632087573, 1159641169, 1975684955, INT_MAX - 10},
       {-1760936592, -472446403, 1803886263, 42949672}},
      // A bottom edge that cannot be represented gives no hand band at all.
      {{0, INT_MIN, 800, INT_MIN + 5}, {0, 0, 0, 0}, {72, INT_MIN + 1, 736, INT_MIN + 2}},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE("window " + Show(c.Window));
    EXPECT_EQ(HandBandRect(c.Window), c.Hand) << Show(HandBandRect(c.Window));
    EXPECT_EQ(PlayBandRect(c.Window), c.Play) << Show(PlayBandRect(c.Window));
  }
}

// A window whose every pixel says where in the window it lies.
Bitmap PositionCoded(int32_t width, int32_t height) {
  Bitmap picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      picture.SetPixel(x, y,
                       Rgb{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                           static_cast<uint8_t>((x >> 8) | ((y >> 8) << 4))});
    }
  }
  return picture;
}

TEST(Capture, CopiesEachBandIntoItsPictureAndAnExactWorkingCopy) {
  SimDesktop desktop(1920, 1080);
  const Bitmap content = PositionCoded(800, 700);
  const ScreenRect window{100, 50, 900, 750};
  desktop.AddWindow(window, content);

  Bitmap image1, handStrip, image2, playStrip;
  CaptureHandStrip(desktop, window, image1, handStrip);
  ASSERT_EQ(image1.Width(), 672);
  ASSERT_EQ(image1.Height(), 151);
  EXPECT_EQ(image1.ColorAt(0, 0), content.ColorAt(96, 539));
  EXPECT_EQ(image1.ColorAt(671, 150), content.ColorAt(767, 689));
  EXPECT_EQ(handStrip, image1);

  CapturePlayStrip(desktop, window, image2, playStrip);
  ASSERT_EQ(image2.Width(), 664);
  ASSERT_EQ(image2.Height(), 84);
  EXPECT_EQ(image2.ColorAt(0, 0), content.ColorAt(72, 273));
  EXPECT_EQ(image2.ColorAt(663, 83), content.ColorAt(735, 356));
  EXPECT_EQ(playStrip, image2);

  // The working copy is independent of the colour capture.
  playStrip.SetPixel(0, 0, kRed);
  EXPECT_EQ(image2.ColorAt(0, 0), content.ColorAt(72, 273));
}

TEST(Capture, ARefusedOrUnrepresentableBandLeavesBothPicturesEmpty) {
  SimDesktop desktop(1920, 1080);
  const ScreenRect window{100, 50, 900, 750};
  desktop.AddWindow(window, PositionCoded(800, 700));
  Bitmap image1, handStrip, image2, playStrip;
  CaptureHandStrip(desktop, window, image1, handStrip);
  CapturePlayStrip(desktop, window, image2, playStrip);
  ASSERT_FALSE(handStrip.IsEmpty());
  ASSERT_FALSE(playStrip.IsEmpty());

  desktop.SetCapturesRefused(true);
  CaptureHandStrip(desktop, window, image1, handStrip);
  CapturePlayStrip(desktop, window, image2, playStrip);
  EXPECT_TRUE(image1.IsEmpty());
  EXPECT_TRUE(handStrip.IsEmpty());
  EXPECT_TRUE(image2.IsEmpty());
  EXPECT_TRUE(playStrip.IsEmpty());

  desktop.SetCapturesRefused(false);
  CaptureHandStrip(desktop, window, image1, handStrip);
  ASSERT_FALSE(handStrip.IsEmpty());
  CaptureHandStrip(desktop, {0, INT_MIN, 800, INT_MIN + 5}, image1, handStrip);
  EXPECT_TRUE(image1.IsEmpty());
  EXPECT_TRUE(handStrip.IsEmpty());
  // Far too large to capture: refused, not a huge allocation.
  CapturePlayStrip(desktop, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, image2, playStrip);
  EXPECT_TRUE(image2.IsEmpty());
  EXPECT_TRUE(playStrip.IsEmpty());
}

TEST(OcclusionTest, BothPointsMustShowTheTableWindow) {
  // Window (100, 50, 900, 750): the points are (200, 350) and (400, 350).
  const ScreenRect table{100, 50, 900, 750};
  struct CoverCase {
    const char* What;
    ScreenRect Cover;
    bool Passes;
  };
  const CoverCase cases[] = {
      {"nothing over the table", {0, 0, 0, 0}, true},
      {"a window over the left point", {195, 345, 205, 355}, false},
      {"a window over the right point", {399, 349, 401, 351}, false},
      {"a window over the play band elsewhere", {450, 320, 800, 400}, true},
      {"a window ending just before the left point", {150, 300, 200, 350}, true},
      {"a window starting just after the right point", {401, 351, 500, 400}, true},
  };
  for (const CoverCase& c : cases) {
    SimDesktop desktop(1920, 1080);
    const WindowHandle window = desktop.AddWindow(table, Bitmap());
    desktop.AddWindow(c.Cover, Bitmap());
    EXPECT_EQ(PassesOcclusionTest(desktop, window, table), c.Passes) << c.What;
  }
}

TEST(OcclusionTest, FailsWithoutATableWindowOrForUnreachablePoints) {
  SimDesktop desktop(1920, 1080);
  const ScreenRect table{100, 50, 900, 750};
  const WindowHandle window = desktop.AddWindow(table, Bitmap());
  // The empty desktop at both points is not a table window in front.
  EXPECT_FALSE(PassesOcclusionTest(desktop, kNoWindow, {3000, 3000, 3800, 3700}));
  // A hidden or moved table window no longer shows at the points of the old rectangle.
  desktop.MoveWindow(window, {1000, 50, 1800, 750});
  EXPECT_FALSE(PassesOcclusionTest(desktop, window, table));
  // Points outside the 32-bit plane show no window.
  desktop.AddWindow({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Bitmap());
  EXPECT_FALSE(PassesOcclusionTest(desktop, window, {INT_MAX - 50, 0, INT_MAX, INT_MIN + 10}));
}

}  // namespace
}  // namespace tallovik
