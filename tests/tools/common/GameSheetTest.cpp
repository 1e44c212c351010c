#include "tools/common/GameSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardRenderer.h"
#include "board/LockIcon.h"
#include "support/BitmapAsserts.h"
#include "support/BuiltInPictures.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

TEST(ShrinkToFit, HalvesAtMostAndAveragesWhatEachPixelCovers) {
  struct Case {
    int32_t Width, Height, MaxWidth, MaxHeight, WantWidth, WantHeight;
  };
  const std::vector<Case> cases = {
      {800, 700, 336, 171, 195, 171},  // a table window, to the box's height
      {672, 241, 336, 171, 336, 120},  // two bands, to half size
      {264, 342, 336, 171, 132, 171},  // the board panel
      {10, 10, 336, 171, 5, 5},        // small pictures stop at half
      {1, 1, 336, 171, 1, 1},         {4000, 3, 336, 171, 336, 1},  // a line never vanishes
  };
  for (const Case& c : cases) {
    const Bitmap shrunk = ShrinkToFit(Bitmap(c.Width, c.Height, kWhite), c.MaxWidth, c.MaxHeight);
    EXPECT_EQ(shrunk.Width(), c.WantWidth) << c.Width << " x " << c.Height;
    EXPECT_EQ(shrunk.Height(), c.WantHeight) << c.Width << " x " << c.Height;
  }
  EXPECT_TRUE(ShrinkToFit(Bitmap{}, 10, 10).IsEmpty());

  // Each output pixel is the average of its 2 x 2 source pixels (127.5 rounds to even, 128).
  const Bitmap shrunk = ShrinkToFit(BitmapFromTextArt({
                                        "#.##rr",
                                        ".###rr",
                                    }),
                                    100, 100);
  ASSERT_EQ(shrunk.Width(), 3);
  ASSERT_EQ(shrunk.Height(), 1);
  EXPECT_EQ(shrunk.ColorAt(0, 0), (Rgb{128, 128, 128}));
  EXPECT_EQ(shrunk.ColorAt(1, 0), kBlack);
  EXPECT_EQ(shrunk.ColorAt(2, 0), kRed);
}

TEST(GameSheet, ShowsEachChangeWithItsMomentAndBoardInColumns) {
  const CardPictures& pictures = testing::BuiltInPictures();
  CountBoard board;
  BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  const Bitmap table(800, 700, Rgb{30, 120, 60});

  GameSheet sheet;
  EXPECT_FALSE(sheet.Draw().IsEmpty());
  for (int32_t i = 0; i < 11; ++i)
    sheet.Add(1000 * i + 950, table, board);
  const Bitmap drawn = sheet.Draw();
  // 11 cells of (64 + 195 + 8 + 132) x 171 wrap into 3 columns of 4.
  EXPECT_EQ(drawn.Width(), 8 + 3 * (399 + 16) - 16 + 8);
  EXPECT_EQ(drawn.Height(), 8 + 4 * (171 + 8) - 8 + 8);
  // The fifth cell opens the second column: its table and its board, each at half size.
  const int32_t left = 8 + 399 + 16;
  const int32_t top = 8;
  EXPECT_EQ(drawn.ColorAt(left + 64, top), (Rgb{30, 120, 60}));
  EXPECT_EQ(drawn.ColorAt(left + 64 + 194, top + 170), (Rgb{30, 120, 60}));
  const Bitmap halfPanel = ShrinkToFit(panel, 336, 171);
  Bitmap shownBoard(132, 171);
  for (int32_t y = 0; y < 171; ++y) {
    for (int32_t x = 0; x < 132; ++x)
      shownBoard.SetPixel(x, y, drawn.ColorAt(left + 64 + 195 + 8 + x, top + y));
  }
  EXPECT_TRUE(testing::SameBitmap(halfPanel, shownBoard));
  // Its label, "4.9 s", inks the label area and nothing right of it.
  bool inked = false;
  for (int32_t y = top; y < top + 10; ++y) {
    for (int32_t x = left; x < left + 64; ++x)
      inked = inked || drawn.ColorAt(x, y) == kBlack;
  }
  EXPECT_TRUE(inked);

  // A long game stays a sensible size, about twice as wide as high.
  GameSheet longGame;
  for (int32_t i = 0; i < 200; ++i)
    longGame.Add(i * 500, table, board);
  const Bitmap big = longGame.Draw();
  EXPECT_LT(big.Width(), 12000);
  EXPECT_GT(big.Width(), big.Height());
  EXPECT_LT(big.Width(), 3 * big.Height());
}

}  // namespace
}  // namespace tallovik
