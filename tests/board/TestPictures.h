#pragma once

#include <array>
#include <cstdint>

#include "board/CountBoard.h"
#include "cards/CardCounts.h"
#include "cards/Kinds.h"
#include "imaging/Bitmap.h"

namespace tallovik::testing {

// Rank pictures whose every pixel says which kind and which card cell it belongs to, so that a
// pixel on the board tells exactly what was drawn there.
inline Rgb RankPixel(int32_t kind, int32_t cell) {
  return Rgb{static_cast<uint8_t>(10 + 10 * kind), static_cast<uint8_t>(40 + 50 * cell), 77};
}
inline constexpr Rgb kSmallJokerColor{20, 20, 200};
inline constexpr Rgb kBigJokerColor{200, 20, 20};

inline std::array<Bitmap, kRankCount> TestRankPictures() {
  std::array<Bitmap, kRankCount> pictures;
  for (int32_t kind = 0; kind < kRankCount; ++kind) {
    Bitmap& picture = pictures[static_cast<size_t>(kind)];
    picture.Reset(80, 20);
    for (int32_t cell = 0; cell < kCardsPerRank; ++cell) {
      picture.FillRect(20 * cell, 0, 20 * cell + 19, 19, RankPixel(kind, cell));
    }
  }
  return pictures;
}

inline CountBoard TestBoard() {
  CountBoard board;
  BuildBoard(board, TestRankPictures(), Bitmap(20, 20, kSmallJokerColor),
             Bitmap(20, 20, kBigJokerColor));
  return board;
}

// A batch holding `count` cards of one kind.
inline KindCounts OneKind(int32_t kind, int32_t count) {
  KindCounts counts{};
  CountOf(counts, kind) = count;
  return counts;
}

}  // namespace tallovik::testing
