/*
 * Pins the arithmetic that places the main window: its fixed placement by screen width, the
 * rounding that takes a length to another dpi, and the client size and screen gaps at higher dpi.
 */
#include "shell/layout/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

TEST(MainWindowLayout, TopMostWindowSitsFivePixelsFromTheRightAndTenFromTheTop) {
  struct Case {
    int32_t screenWidth;
    int32_t left;
  };
  // Left is the screen width less the window's 270 and the gap of 5: 1920 - 270 - 5 = 1645.
  for (const Case& c : {Case{1920, 1645}, Case{1366, 1091}, Case{800, 525}}) {
    const MainWindowPlacement placement = PlaceMainWindow(c.screenWidth);
    EXPECT_EQ(placement.Left, c.left) << c.screenWidth;
    EXPECT_EQ(placement.Top, 10);
    EXPECT_EQ(placement.Width, 270);
    EXPECT_EQ(placement.Height, 372);
  }
}

TEST(MainWindowLayout, LengthsScaleToTheDpiRoundedToNearestHalvesToEven) {
  struct Case {
    int32_t length;
    int32_t dpi;
    int32_t scaled;
  };
  // At 144 dpi 341 gives 511.5 and 319 gives 478.5; rounding halves up would pass the first but
  // make the second 479.
  const Case cases[] = {
      {264, 96, 264},  {341, 96, 341},  {-1, 96, -1},     // 100 %: unchanged
      {264, 192, 528}, {-1, 192, -2},                     // 200 %
      {341, 144, 512}, {319, 144, 478}, {1, 144, 2},      // 150 %: x.5 to the even neighbour
      {-1, 144, -2},   {5, 144, 8},     {341, 120, 426},  // 426.25
      {3, 120, 4},     {-3, 120, -4},   {0, 144, 0},      // 3.75, -3.75
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi;
}

TEST(MainWindowLayout, ScaledWindowAsksForTheWholeBoardAndKeepsScaledGaps) {
  EXPECT_EQ(MainClientSize(96).Width, 264);
  EXPECT_EQ(MainClientSize(96).Height, 341);
  EXPECT_EQ(MainClientSize(144).Width, 396);
  EXPECT_EQ(MainClientSize(144).Height, 512);
  EXPECT_EQ(MainClientSize(192).Height, 682);
  // The outer size passed in comes back unscaled; only the gaps grow, the top one to 10 * 144 / 96
  // = 15.
  const MainWindowPlacement placement = PlaceMainWindowAtDpi(2880, 410, 560, 144);
  EXPECT_EQ(placement.Left, 2880 - 410 - 8);  // 7.5 to 8
  EXPECT_EQ(placement.Top, 15);
  EXPECT_EQ(placement.Width, 410);
  EXPECT_EQ(placement.Height, 560);
}

}  // namespace
}  // namespace tallovik
