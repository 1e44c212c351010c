// A table window that the display shows stretched (a client that does not scale itself on a
// monitor above 100 %): found by its size in its own pixels, its bands read back in its own
// pixels, its occlusion points looked at where the screen shows them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sim/SimDesktop.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

std::string Show(const ScreenRect& r) {
  // Built up in place: GCC 12 at -O3 takes `"(" + std::string` for an overlapping copy.
  std::string text = "(";
  text += std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", ";
  text += std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
  return text;
}

TEST(ScaledTable, IsFoundByItsSizeInItsOwnPixels) {
  struct Case {
    const char* What;
    int32_t PhysicalWidth, PhysicalHeight;
    ScaleRatio Scale;
    bool Qualifies;
    int32_t OwnWidth, OwnHeight;
  };
  const Case cases[] = {
      {"800 x 700 at 150 %", 1200, 1050, {3, 2}, true, 800, 700},
      {"physically in range, too small in its own pixels", 800, 700, {3, 2}, false, 533, 467},
      {"the smallest table at 250 %", 1752, 1502, {5, 2}, true, 701, 601},
      {"the largest table at 115 %", 1034, 919, {23, 20}, true, 899, 799},
      {"one own pixel too wide at 125 %", 1125, 875, {5, 4}, false, 900, 700},
      {"a system-aware client on a 96 dpi monitor", 534, 467, {96, 144}, true, 801, 700},
      {"dpi as the system gives them", 1200, 1050, {144, 96}, true, 800, 700},
  };
  for (const Case& c : cases) {
    SimDesktop desktop(2560, 1440);  // probe point (1180, 720)
    const ScreenRect outer{1000, 600, 1000 + c.PhysicalWidth, 600 + c.PhysicalHeight};
    const WindowHandle window = desktop.AddWindow(outer, Bitmap());
    desktop.SetScale(window, c.Scale);
    ScreenRect rect;
    ScaleRatio scale;
    EXPECT_EQ(FindGameWindow(desktop, rect, scale), c.Qualifies ? window : kNoWindow) << c.What;
    const ScreenRect own{1000, 600, 1000 + c.OwnWidth, 600 + c.OwnHeight};
    EXPECT_EQ(rect, own) << c.What << ": " << Show(rect);
    EXPECT_EQ(scale, ReducedScale(c.Scale)) << c.What;
  }
}

TEST(ScaledTable, AWindowWithABrokenScaleIsNoTable) {
  SimDesktop desktop(1920, 1080);
  const ScreenRect outer{500, 200, 1300, 900};
  const WindowHandle window = desktop.AddWindow(outer, Bitmap());
  for (ScaleRatio broken : {ScaleRatio{0, 96}, ScaleRatio{96, 0}, ScaleRatio{1000, 1}}) {
    desktop.SetScale(window, broken);
    ScreenRect rect;
    ScaleRatio scale;
    EXPECT_EQ(FindGameWindow(desktop, rect, scale), kNoWindow);
    EXPECT_EQ(rect, outer);  // the rejected window's screen rectangle, as for a wrong size
    EXPECT_FALSE(PassesOcclusionTest(desktop, window, outer, scale));
    Bitmap image, strip(3, 3);
    CaptureHandStrip(desktop, outer, scale, image, strip);
    EXPECT_TRUE(strip.IsEmpty());
  }
}

// Colours that vary per pixel and channel but never look like paper (which the capture whitens).
Bitmap DarkPattern(int32_t width, int32_t height) {
  Bitmap picture(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      picture.SetPixel(
          x, y,
          Rgb{static_cast<uint8_t>((x * 7 + y * 3) % 90), static_cast<uint8_t>((x * x + y) % 150),
              static_cast<uint8_t>((y * 5 + x) % 250)});
    }
  }
  return picture;
}

// The largest difference of any channel of any pixel; -1 for pictures of different sizes.
int32_t LargestDifference(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return -1;
  int32_t largest = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.RowStrideInBytes(); ++x)
      largest = std::max(largest, std::abs(a.Row(y)[x] - b.Row(y)[x]));
  }
  return largest;
}

Bitmap Cut(const Bitmap& picture, const ScreenRect& area) {
  Bitmap part(area.Right - area.Left, area.Bottom - area.Top);
  for (int32_t y = 0; y < part.Height(); ++y) {
    for (int32_t x = 0; x < part.Width(); ++x)
      part.SetPixel(x, y, picture.ColorAt(area.Left + x, area.Top + y));
  }
  return part;
}

TEST(ScaledTable, BandsComeBackInTheTablesOwnPixels) {
  const Bitmap own = DarkPattern(800, 700);
  // The bands of an 800 x 700 window at (0, 0), in its own pixels.
  const ScreenRect hand = HandBandRect({0, 0, 800, 700});
  const ScreenRect play = PlayBandRect({0, 0, 800, 700});
  for (int32_t percent : {115, 125, 150, 175, 200, 250}) {
    SCOPED_TRACE(std::to_string(percent) + " %");
    const ScaleRatio scale = ScaleFromPercent(percent);
    // A second monitor left of and above the primary one: the corner's coordinates are negative.
    SimDesktop desktop(1920, 1080);
    desktop.AddMonitor({-2560, -1440, 0, 0});
    desktop.AddMonitor({-2560, 0, 0, 1440});
    const int32_t width = static_cast<int32_t>(PhysicalLength(800, scale));
    const int32_t height = static_cast<int32_t>(PhysicalLength(700, scale));
    const ScreenRect outer{-2001, -1001, -2001 + width, -1001 + height};
    const WindowHandle window = desktop.AddWindow(outer, own);
    desktop.SetScale(window, scale);

    ScreenRect gameRect;
    ScaleRatio found;
    ASSERT_TRUE(GetGameRect(desktop, window, gameRect, found));
    EXPECT_EQ(gameRect, (ScreenRect{-2001, -1001, -1201, -301}));
    Bitmap image1, handStrip, image2, playStrip;
    CaptureHandStrip(desktop, gameRect, found, image1, handStrip);
    CapturePlayStrip(desktop, gameRect, found, image2, playStrip);
    // The display's stretch is taken back to within its rounding.
    EXPECT_LE(LargestDifference(Cut(own, hand), image1), 2);
    EXPECT_LE(LargestDifference(Cut(own, play), image2), 2);
    EXPECT_EQ(handStrip, image1);
    EXPECT_EQ(playStrip, image2);
  }
}

TEST(ScaledTable, AShrunkWindowsBandsAreAveragedToTheirOwnSize) {
  // A system-aware client drawn for 144 dpi on a 96 dpi monitor: shown at 2 / 3. Detail is
  // gone, but each band still comes back at its own size, each pixel the mean of what it covers.
  SimDesktop desktop(1920, 1080);
  const WindowHandle window = desktop.AddWindow({90, 60, 624, 527}, Bitmap(801, 700, kRed));
  desktop.SetScale(window, ScaleRatio{2, 3});
  ScreenRect gameRect;
  ScaleRatio scale;
  ASSERT_TRUE(GetGameRect(desktop, window, gameRect, scale));
  EXPECT_EQ(gameRect, (ScreenRect{90, 60, 891, 760}));
  Bitmap image1, handStrip;
  CaptureHandStrip(desktop, gameRect, scale, image1, handStrip);
  EXPECT_EQ(image1.Width(), 672);
  EXPECT_EQ(image1.Height(), 151);
  EXPECT_EQ(image1.ColorAt(0, 0), kRed);
  EXPECT_EQ(image1.ColorAt(671, 150), kRed);
}

TEST(ScaledTable, OcclusionPointsAreLookedAtWhereTheScreenShowsThem) {
  // 800 x 700 at 150 % from (100, 50): own points (200, 350) and (400, 350) of the game
  // rectangle (100, 50, 900, 750) show at physical (250, 500) and (550, 500).
  const ScreenRect gameRect{100, 50, 900, 750};
  const ScaleRatio scale{3, 2};
  struct CoverCase {
    const char* What;
    ScreenRect Cover;
    bool Passes;
  };
  const CoverCase cases[] = {
      {"nothing over the table", {0, 0, 0, 0}, true},
      {"over the left point's own pixel on the screen", {250, 500, 251, 501}, false},
      {"over the right point's own pixel on the screen", {550, 500, 551, 501}, false},
      {"where the points would be at 100 %", {195, 345, 205, 355}, true},
      {"beside the left point", {248, 498, 250, 500}, true},
  };
  for (const CoverCase& c : cases) {
    SimDesktop desktop(1920, 1080);
    const WindowHandle window = desktop.AddWindow({100, 50, 1300, 1100}, Bitmap());
    desktop.SetScale(window, scale);
    desktop.AddWindow(c.Cover, Bitmap());
    EXPECT_EQ(PassesOcclusionTest(desktop, window, gameRect, scale), c.Passes) << c.What;
  }
}

}  // namespace
}  // namespace tallovik
