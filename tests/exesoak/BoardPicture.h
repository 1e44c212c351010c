#pragma once

#include <cstdint>
#include <optional>

#include "board/BoardReadout.h"
#include "imaging/Bitmap.h"

namespace tallovik::testing {

// Reads a board back from a picture of it as a window shows it: `shown` holds the board panel
// from panel row `firstPanelRow` down (a window's client area starts one row into the panel) and
// at least down to the columns' last row. Each column's row of a kind is matched against the
// board renderer's picture of that row with its picture hidden or at each whole-card position
// from one picture width left of the column to one right of it, and read as the cards in view
// there; nothing when a row matches none of them (the window covered, half painted or showing
// something else).
class BoardPictureReader {
 public:
  BoardPictureReader();
  std::optional<BoardReadout> Read(const Bitmap& shown, int32_t firstPanelRow) const;

 private:
  // The panel as drawn with every picture hidden, and with every picture shown at each position.
  Bitmap hiddenPanel_;
  Bitmap panelsAtPosition_[9];
};

}  // namespace tallovik::testing
