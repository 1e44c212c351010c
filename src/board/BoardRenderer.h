#pragma once

#include "board/CountBoard.h"
#include "imaging/Bitmap.h"

namespace tallovik {

// The board's ground, and the two colours of its 1-pixel raised edge as Windows paints a raised
// panel bevel with the default system colours: button highlight on the top and left edges,
// button shadow on the right and bottom edges.
inline constexpr Rgb kBoardGround{0, 255, 255};
inline constexpr Rgb kBevelLight{255, 255, 255};
inline constexpr Rgb kBevelDark{160, 160, 160};

// Draws the board panel as the main window shows it, into `panel` (resized to kPanelWidth x
// kPanelHeight): the ground with its bevel, the two dividers, the three clipping columns with their
// visible pictures, and the lock picture above the pictures of the unseen column (pixels of
// kLockIconTransparent are not drawn). The status bar's band along the bottom is left in the
// ground colour for the window layer to draw over.
void RenderBoardPanel(const CountBoard& board, const Bitmap& lockIcon, Bitmap& panel);

}  // namespace tallovik
