// The exe soak reads Tallovik.exe's board back from the screen: what the board renderer draws
// must read back as the board's own readout, and anything else must not read at all.
#include "exesoak/BoardPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/BoardLayout.h"
#include "board/BoardReadout.h"
#include "board/BoardRenderer.h"
#include "board/CountBoard.h"
#include "board/LockIcon.h"
#include "imaging/RectCopy.h"
#include "recognition/CardPictures.h"

namespace tallovik::testing {
namespace {

struct Batch {
  Side Source;
  KindCounts Counts;
};

CountBoard BoardAfter(const std::vector<Batch>& batches) {
  const CardPictures pictures = MakeCardPictures();
  CountBoard board;
  BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  for (const Batch& batch : batches)
    ApplyCountsToBoard(board, batch.Counts, batch.Source);
  return board;
}

// The panel as a window's client area shows it: from the panel's row 1 down to the status bar.
Bitmap ClientPicture(const CountBoard& board) {
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  Bitmap shown;
  CopyRectToBitmap(panel, TRect{0, 1, kPanelWidth - 1, kStatusBarTop - 1}, shown);
  return shown;
}

TEST(BoardPicture, ReadsBackTheBoardTheRendererDraws) {
  //                            A  2  3  4  5  6  7  8  9 10  J  Q  K sj bj
  const KindCounts hand = {{1, 2, 1, 0, 2, 1, 1, 1, 0, 3, 1, 2, 1, 1, 0}};
  const KindCounts leftPlays = {{0, 1, 0, 4, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 1}};
  const KindCounts rightPlays = {{3, 0, 0, 0, 1, 1, 0, 3, 0, 0, 1, 0, 2, 0, 0}};
  // More of a kind than a deal holds (a counter that added the next deal's plays to the last
  // deal's board): the left column's picture stands past its canonical places.
  const KindCounts tooMany = {{0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0}};
  const std::vector<std::vector<Batch>> cases = {
      {},
      {{Side::Own, hand}},
      {{Side::Own, hand}, {Side::Left, leftPlays}, {Side::Right, rightPlays}},
      {{Side::Own, hand}, {Side::Left, leftPlays}, {Side::Left, tooMany}, {Side::Right, tooMany}},
  };
  const BoardPictureReader reader;
  for (size_t i = 0; i < cases.size(); ++i) {
    const CountBoard board = BoardAfter(cases[i]);
    const std::optional<BoardReadout> read = reader.Read(ClientPicture(board), 1);
    ASSERT_TRUE(read.has_value()) << "case " << i;
    EXPECT_EQ(BoardReadoutText(*read), BoardReadoutText(ReadBoard(board))) << "case " << i;
  }
}

TEST(BoardPicture, ReadsNothingFromAPictureThatIsNoBoard) {
  const BoardPictureReader reader;
  const Bitmap shown = ClientPicture(BoardAfter({}));
  // A window over one card of the unseen column, as a cover fault puts one.
  Bitmap covered = shown;
  for (int32_t y = 100; y < 110; ++y) {
    for (int32_t x = kUnseenColumnX + 30; x < kUnseenColumnX + 40; ++x)
      covered.SetPixel(x, y, Rgb{200, 200, 200});
  }
  EXPECT_FALSE(reader.Read(covered, 1).has_value());
  // The picture one row off, and a picture that stops above the last rows.
  EXPECT_FALSE(reader.Read(shown, 0).has_value());
  Bitmap cut;
  CopyRectToBitmap(shown, TRect{0, 0, shown.Width() - 1, 200}, cut);
  EXPECT_FALSE(reader.Read(cut, 1).has_value());
}

}  // namespace
}  // namespace tallovik::testing
