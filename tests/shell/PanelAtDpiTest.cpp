#include "shell/PanelAtDpi.h"

#include <gtest/gtest.h>

#include "board/BoardLayout.h"
#include "support/BitmapAsserts.h"
#include "support/RectPrinter.h"

namespace tallovik {
namespace {

// A panel-sized picture with single-pixel details: a checker in one corner, a one-pixel line.
Bitmap DetailedPanel() {
  Bitmap panel(kPanelWidth, kPanelHeight, kWhite);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x)
      panel.SetPixel(x, y, (x + y) % 2 == 0 ? kBlack : kRed);
  }
  for (int32_t x = 0; x < kPanelWidth; ++x)
    panel.SetPixel(x, 100, kBlack);
  return panel;
}

TEST(PanelAtDpi, WholeFactorsRepeatEveryPixelExactlyAndNinetySixCopies) {
  const Bitmap panel = DetailedPanel();
  Bitmap scaled;
  ScalePanel(panel, 96, scaled);
  EXPECT_TRUE(testing::SameBitmap(panel, scaled));
  for (const int32_t factor : {2, 3}) {
    ScalePanel(panel, 96 * factor, scaled);
    ASSERT_EQ(scaled.Width(), kPanelWidth * factor);
    ASSERT_EQ(scaled.Height(), kPanelHeight * factor);
    Bitmap repeated(scaled.Width(), scaled.Height(), kWhite);
    for (int32_t y = 0; y < repeated.Height(); ++y) {
      for (int32_t x = 0; x < repeated.Width(); ++x)
        repeated.SetPixel(x, y, panel.ColorAt(x / factor, y / factor));
    }
    EXPECT_TRUE(testing::SameBitmap(repeated, scaled)) << factor;
  }
}

TEST(PanelAtDpi, OtherFactorsBlendOnlyThePixelsAnEdgeCrosses) {
  const Bitmap panel = DetailedPanel();
  Bitmap scaled;
  // 150 %: 396 x 513. The line (panel row 100, screen rows 150 up to 151.5) fills row 150 and
  // half of row 151; the rows around are untouched white.
  ScalePanel(panel, 144, scaled);
  ASSERT_EQ(scaled.Width(), 396);
  ASSERT_EQ(scaled.Height(), 513);
  EXPECT_EQ(scaled.ColorAt(50, 149), kWhite);
  EXPECT_EQ(scaled.ColorAt(50, 150), kBlack);
  EXPECT_EQ(scaled.ColorAt(50, 151), (Rgb{128, 128, 128}));  // 127.5 to the even 128
  EXPECT_EQ(scaled.ColorAt(50, 152), kWhite);
  // 125 %: 330 x 427, rounded down so that no screen pixel reaches past the panel.
  ScalePanel(panel, 120, scaled);
  EXPECT_EQ(scaled.Width(), 330);
  EXPECT_EQ(scaled.Height(), 427);
}

TEST(PanelAtDpi, RefusesADpiItCannotScaleTo) {
  Bitmap scaled(3, 3, kWhite);
  for (const int32_t dpi : {0, -96, 11, 769}) {
    ScalePanel(DetailedPanel(), dpi, scaled);
    EXPECT_TRUE(scaled.IsEmpty()) << dpi;
  }
  ScalePanel(Bitmap{}, 144, scaled);
  EXPECT_TRUE(scaled.IsEmpty());
}

TEST(PanelAtDpi, ClientRectanglesAreTheOldOnesAtNinetySixAndScaledElsewhere) {
  // 96 dpi: the status line inside the panel's bevel, the lock picture in the unseen column,
  // both one pixel up as the panel is.
  EXPECT_EQ(StatusBarClientRect(96), (ScreenRect{1, 318, 263, 340}));
  EXPECT_EQ(LockIconClientRect(96), (ScreenRect{124, 6, 156, 38}));
  EXPECT_EQ(StatusBarClientRect(192), (ScreenRect{2, 636, 526, 680}));
  EXPECT_EQ(LockIconClientRect(192), (ScreenRect{248, 12, 312, 76}));
  // 150 %: the panel's corner at (0, -2), the edges rounded to nearest.
  EXPECT_EQ(PanelClientTop(144), -2);
  EXPECT_EQ(StatusBarClientRect(144), (ScreenRect{2, 476, 394, 510}));
}

TEST(PanelAtDpi, TheBoardsClientRectangleHoldsExactlyThePictureScalePanelDraws) {
  const Bitmap panel(kPanelWidth, kPanelHeight, kWhite);
  Bitmap scaled;
  for (const int32_t dpi : {kMinScaledDpi, 96, 120, 144, 168, 192, 250, kMaxScaledDpi}) {
    ScalePanel(panel, dpi, scaled);
    const ScreenRect rect = BoardPanelClientRect(dpi);
    EXPECT_EQ(rect.Left, PanelClientLeft(dpi)) << dpi;
    EXPECT_EQ(rect.Top, PanelClientTop(dpi)) << dpi;
    EXPECT_EQ(rect.Right - rect.Left, scaled.Width()) << dpi;
    EXPECT_EQ(rect.Bottom - rect.Top, scaled.Height()) << dpi;
  }
}

}  // namespace
}  // namespace tallovik
