#pragma once

#include <cstdint>
#include <vector>

#include "board/CountBoard.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// A whole game in one picture: for every board change a cell with the time, the moment the
// tracker read (the table window, or the two captured bands of a recording), scaled down, and
// the board panel after the change, scaled down likewise. Cells run top to bottom in columns;
// the number of columns grows with the game so the sheet stays about twice as wide as high.
class GameSheet {
 public:
  // Pictures are shrunk to fit this box (and never beyond half size), so a long game stays a
  // sensible size and every cell shows a table at a glance.
  static constexpr int32_t kMomentMaxWidth = 336;
  static constexpr int32_t kMomentMaxHeight = 171;

  // Adds a change at `atMs`: the moment's picture (may be empty) and the board as it shows then.
  void Add(int64_t atMs, const Bitmap& moment, const CountBoard& board);
  int32_t Count() const { return static_cast<int32_t>(cells_.size()); }
  // The sheet; a small blank picture when nothing was added.
  Bitmap Draw() const;

 private:
  struct Cell {
    int64_t AtMs = 0;
    Bitmap Moment;
    Bitmap Board;
  };
  std::vector<Cell> cells_;
};

// The picture scaled by the largest factor of at most 1/2 at which it fits the box, each output
// pixel the average of the source pixels it covers. Empty in, empty out.
Bitmap ShrinkToFit(const Bitmap& picture, int32_t maxWidth, int32_t maxHeight);

}  // namespace tallovik
