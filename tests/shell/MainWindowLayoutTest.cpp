#include "shell/MainWindowLayout.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

TEST(MainWindowLayout, TopMostWindowSitsFivePixelsFromTheRightAndTenFromTheTop) {
  struct Case {
    int32_t screenWidth;
    int32_t left;
  };
  for (const Case& c : {Case{1920, 1645}, Case{1366, 1091}, Case{800, 525}}) {
    const MainWindowPlacement placement = PlaceMainWindow(c.screenWidth);
    EXPECT_EQ(placement.Left, c.left) << c.screenWidth;
    EXPECT_EQ(placement.Top, 10);
    EXPECT_EQ(placement.Width, 270);
    EXPECT_EQ(placement.Height, 372);
  }
}

}  // namespace
}  // namespace tallovik
