#include "board/BoardRenderer.h"

#include <gtest/gtest.h>

#include <climits>

#include "TestPictures.h"
#include "board/LockIcon.h"

namespace tallovik {
namespace {

using testing::OneKind;
using testing::RankPixel;

constexpr Rgb kLockOutline{64, 64, 64};

Bitmap Render(const CountBoard& board) {
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  return panel;
}

struct PixelCase {
  const char* What;
  int32_t X;
  int32_t Y;
  Rgb Expected;
};

void ExpectPixels(const Bitmap& panel, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    const Rgb got = panel.ColorAt(c.X, c.Y);
    EXPECT_EQ(got, c.Expected) << c.What << " at (" << c.X << ", " << c.Y << "): got "
                               << int(got.Red) << "," << int(got.Green) << "," << int(got.Blue);
  }
}

TEST(BoardRenderer, DrawsAKnownBoardAsTheWindowShowsIt) {
  CountBoard board = testing::TestBoard();
  ApplyCountsToBoard(board, OneKind(4, 3), Side::Own);     // three 5s: one cell left, x -60
  ApplyCountsToBoard(board, OneKind(8, 2), Side::Left);    // two 9s from the left: x -40
  ApplyCountsToBoard(board, OneKind(12, 1), Side::Right);  // one K from the right: x 60
  ApplyCountsToBoard(board, OneKind(14, 1), Side::Right);  // big joker from the right: x 60
  const Bitmap panel = Render(board);
  ASSERT_EQ(panel.Width(), 264);
  ASSERT_EQ(panel.Height(), 342);

  // Columns: left at x 2, unseen at 92, right at 182, all from y 2.
  ExpectPixels(
      panel,
      {
          {"bevel top-left", 0, 0, kBevelLight},
          {"bevel top", 262, 0, kBevelLight},
          {"bevel top-right corner", 263, 0, kBevelDark},
          {"bevel left", 0, 340, kBevelLight},
          {"bevel bottom-left corner", 0, 341, kBevelDark},
          {"bevel right", 263, 200, kBevelDark},
          {"bevel bottom", 150, 341, kBevelDark},
          {"left divider over the bevel", 91, 0, kBlack},
          {"left divider", 91, 150, kBlack},
          {"right divider", 172, 300, kBlack},
          {"right divider over the bevel", 172, 341, kBlack},
          {"ground inside the bevel", 1, 1, kBoardGround},
          {"gap between columns", 86, 100, kBoardGround},
          {"between two rows", 100, 2 + 21, kBoardGround},
          // Unseen 5s (row y 253): the picture's last cell at the column's left edge.
          {"unseen 5s first pixel", 92, 255, RankPixel(4, 3)},
          {"unseen 5s last pixel", 111, 274, RankPixel(4, 3)},
          {"unseen 5s, right of them", 112, 255, kBoardGround},
          // Unseen A in full (row y 64).
          {"unseen A, first cell", 92, 66, RankPixel(0, 0)},
          {"unseen A, last cell", 171, 66, RankPixel(0, 3)},
          // Left 9s (row y 169): cells 2 and 3 at the left column's left edge, nothing left of it.
          {"left 9s first pixel", 2, 171, RankPixel(8, 2)},
          {"left 9s last pixel", 41, 190, RankPixel(8, 3)},
          {"left 9s, right of them", 42, 171, kBoardGround},
          {"left of the left column", 1, 171, kBoardGround},
          // Right K (row y 85): its first cell at the right column's right edge.
          {"right K first pixel", 242, 87, RankPixel(12, 0)},
          {"right K last pixel", 261, 106, RankPixel(12, 0)},
          {"right K, left of it", 241, 87, kBoardGround},
          {"right of the right column", 262, 87, kBoardGround},
          {"right big joker", 242, 3, testing::kBigJokerColor},
          {"unseen big joker gone", 92, 3, kBoardGround},
          {"unseen small joker", 92, 24, testing::kSmallJokerColor},
          // The lock stands at (32, 5) in the unseen column; its ground lets the board show.
          {"lock outline", 92 + 32 + 5, 2 + 5 + 1, kLockOutline},
          {"lock ground", 92 + 32, 2 + 5, kBoardGround},
          {"status bar band", 100, 330, kBoardGround},
          {"divider under the status bar", 91, 330, kBoardGround},
      });
}

TEST(BoardRenderer, TheLockIconIsDrawnAbovePicturesItOverlaps) {
  // Jokers as wide as a rank picture reach under the lock.
  const Rgb wide{10, 200, 10};
  CountBoard board;
  BuildBoard(board, testing::TestRankPictures(), Bitmap(80, 20, wide), Bitmap(80, 20, wide));
  const Bitmap panel = Render(board);
  ExpectPixels(panel, {
                          {"lock outline over the big joker", 92 + 32 + 5, 2 + 5 + 1, kLockOutline},
                          {"big joker through the lock's ground", 92 + 32, 2 + 5, wide},
                          {"lock over the small joker", 92 + 32 + 6, 2 + 22, kLockOutline},
                          {"small joker beside the lock", 92 + 31, 2 + 22, wide},
                      });
}

TEST(BoardRenderer, PicturesAreClippedByTheirColumnWhereverTheyStand) {
  // A picture far larger than a column fills it and nothing else.
  CountBoard board = testing::TestBoard();
  for (auto& column : board.BoardImages) {
    for (BoardHolder& holder : column)
      holder.Visible = false;
  }
  const Rgb big{123, 45, 67};
  BoardHolder& holder = board.Holder(kUnseenColumn, 2);
  holder.Picture = Bitmap(400, 500, big);
  holder.Visible = true;
  holder.X = -100;
  holder.Y = -100;
  Bitmap panel = Render(board);
  ExpectPixels(panel, {
                          {"column top-left", 92, 2, big},
                          {"column bottom-right above the status bar", 171, 318, big},
                          {"left divider", 91, 100, kBlack},
                          {"right divider", 172, 100, kBlack},
                          {"above the column", 100, 1, kBoardGround},
                          {"status bar band", 150, 319, kBoardGround},
                      });

  // Positions at the ends of the 32-bit range draw nothing, and read nothing outside the picture.
  const int32_t far[][2] = {{INT_MAX, 0},       {INT_MIN, 0}, {0, INT_MAX}, {0, INT_MIN},
                            {INT_MIN, INT_MIN}, {80, 0},      {-400, 0},    {0, 319}};
  for (const auto& place : far) {
    holder.X = place[0];
    holder.Y = place[1];
    panel = Render(board);
    for (int32_t y = 2; y < 319; ++y) {
      for (int32_t x = 92; x < 172; ++x) {
        if (x >= 124 && x < 156 && y >= 7 && y < 39)
          continue;  // the lock
        ASSERT_EQ(panel.ColorAt(x, y), kBoardGround)
            << "holder at " << place[0] << ", " << place[1] << ": (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(BoardRenderer, AnEmptyLockPictureOrPanelIsHandled) {
  Bitmap panel(5, 5);
  RenderBoardPanel(testing::TestBoard(), Bitmap(), panel);
  EXPECT_EQ(panel.Width(), 264);
  EXPECT_EQ(panel.ColorAt(92 + 40, 2 + 10), kBoardGround);
}

}  // namespace
}  // namespace tallovik
