// tallovik-board OUT.png: draws the count board as the window shows it, part way through a sample
// deal, so that a person can look at it. Prints the board's read-out on standard output.
#include <cstdio>
#include <string>

#include "board/BoardReadout.h"
#include "board/BoardRenderer.h"
#include "board/CountBoard.h"
#include "board/LockIcon.h"
#include "cards/Kinds.h"
#include "png/PngFile.h"
#include "recognition/CardPictures.h"

namespace {

using tallovik::KindCounts;

// Kind indexes: 0 A, 1 2, 2 3 .. 9 10, 10 J, 11 Q, 12 K, 13 small joker, 14 big joker.
void PlaySampleDeal(tallovik::CountBoard& board) {
  KindCounts hand{};  // the own 17 cards
  hand[0] = 2;
  hand[1] = 1;
  hand[2] = 3;
  hand[4] = 1;
  hand[6] = 2;
  hand[8] = 1;
  hand[9] = 2;
  hand[10] = 1;
  hand[11] = 2;
  hand[12] = 1;
  hand[13] = 1;
  tallovik::ApplyCountsToBoard(board, hand, tallovik::Side::Own);

  KindCounts left{};  // a straight 5 to 9 from the left opponent
  for (int kind = 4; kind <= 8; ++kind)
    tallovik::CountOf(left, kind) = 1;
  tallovik::ApplyCountsToBoard(board, left, tallovik::Side::Left);

  KindCounts right{};  // a pair of Ks, then the big joker, from the right opponent
  right[12] = 2;
  tallovik::ApplyCountsToBoard(board, right, tallovik::Side::Right);
  KindCounts joker{};
  joker[14] = 1;
  tallovik::ApplyCountsToBoard(board, joker, tallovik::Side::Right);

  KindCounts pair{};  // the last 3, from the left
  pair[2] = 1;
  tallovik::ApplyCountsToBoard(board, pair, tallovik::Side::Left);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallovik-board OUT.png\n");
    return 2;
  }
  const tallovik::CardPictures pictures = tallovik::MakeCardPictures();
  tallovik::CountBoard board;
  tallovik::BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  PlaySampleDeal(board);

  tallovik::Bitmap panel;
  tallovik::RenderBoardPanel(board, tallovik::LockIconPicture(), panel);
  if (!tallovik::WritePngFile(argv[1], panel)) {
    std::fprintf(stderr, "tallovik-board: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s\n", tallovik::BoardReadoutText(tallovik::ReadBoard(board)).c_str());
  return 0;
}
