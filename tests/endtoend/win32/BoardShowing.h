#pragma once

// The board a counter shows after reading a deal, built the way the program builds its own.
#include <cstdint>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "cards/CardCounts.h"
#include "recognition/CardPictures.h"

namespace tallovik::testing {

// The board as a counter that read `readout` shows it: the cards the player saw, then those each
// opponent played, applied to a fresh board.
inline CountBoard BoardShowing(const BoardReadout& readout) {
  const CardPictures pictures = MakeCardPictures();
  CountBoard board;
  BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  KindCounts own{};
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    const int32_t inDeck = IsRankIndex(kind) ? kCardsPerRank : 1;
    CountOf(own, kind) = inDeck - CountOf(readout.Unseen, kind) - CountOf(readout.Left, kind) -
                         CountOf(readout.Right, kind);
  }
  ApplyCountsToBoard(board, own, Side::Own);
  ApplyCountsToBoard(board, readout.Left, Side::Left);
  ApplyCountsToBoard(board, readout.Right, Side::Right);
  return board;
}

}  // namespace tallovik::testing
