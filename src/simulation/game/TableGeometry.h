#pragma once

#include <cstdint>
#include <vector>

#include "cards/TableSize.h"
#include "imaging/Rect.h"

namespace tallovik {

// The size a table window is drawn at unless asked otherwise (the sizes it may have are in
// cards/TableSize.h).
inline constexpr int32_t kDefaultTableWidth = 800;
inline constexpr int32_t kDefaultTableHeight = 700;

// The renderer draws windows of 1 to 4096 pixels a side; anything else (no size, or far larger
// than any screen) it leaves empty.
inline constexpr int32_t kMaxDrawnWindowSide = 4096;
bool IsDrawableWindowSize(int32_t width, int32_t height);

// Where the client puts things in a table window of a given size, in window pixels. Card sizes
// follow the window's width (800 pixels wide is the reference), rows follow its height. A card
// spans CardWidth + 1 columns: its left border at x, its right border at x + CardWidth.
struct TableGeometry {
  int32_t WindowWidth = 0;
  int32_t WindowHeight = 0;
  int32_t TitleBarHeight = 0;

  int32_t CardPitch = 0;   // left border to left border of overlapping neighbours
  int32_t CardWidth = 0;   // left border to right border
  int32_t CardHeight = 0;  // top border to bottom border
  int32_t RaiseRows = 0;   // how far a raised hand card stands above the row

  // The rank glyph in a card's top-left corner: its first column and row relative to the card's
  // top-left corner, and its ink height (every rank the same). Joker glyphs are shorter.
  int32_t GlyphLeft = 0;
  int32_t GlyphTop = 0;
  int32_t GlyphHeight = 0;
  int32_t JokerGlyphHeight = 0;
  int32_t PipSize = 0;  // the suit pip under the glyph
  int32_t PipGap = 0;   // white rows between glyph and pip
  int32_t CenterPipSize = 0;

  // The two bands the counter copies (Right and Bottom outside), for reference.
  ScreenRect HandBand;
  ScreenRect PlayBand;

  int32_t HandTop = 0;         // top border row of the hand's cards
  int32_t PlayTop = 0;         // top border row of the opponents' plays
  int32_t OwnPlayTop = 0;      // the player's own play, between the two bands
  int32_t BottomShownTop = 0;  // the bottom cards shown face up near the top
  int32_t LeftPlayX = 0;       // left border of the left opponent's first card
  int32_t RightPlayEndX = 0;   // right border of the right opponent's last card

  // Bombs and the joker pair: the inner card borders are washed out by a glare from the top
  // border down this many rows, and a flash of FlashWidth columns lies along the group's inner
  // end over rows FlashTop..FlashBottom below the top border.
  int32_t GlareRows = 0;
  int32_t FlashWidth = 0;
  int32_t FlashTop = 0;
  int32_t FlashBottom = 0;
};

TableGeometry MakeTableGeometry(int32_t windowWidth, int32_t windowHeight);

// Left border x of each card of a group, left to right.
std::vector<int32_t> HandCardXs(const TableGeometry& geometry, int32_t count);  // centred
std::vector<int32_t> LeftPlayXs(const TableGeometry& geometry, int32_t count);
std::vector<int32_t> RightPlayXs(const TableGeometry& geometry, int32_t count);

// Whether the two opponents' plays (card counts, 0 for none; glare for bombs and the joker pair)
// can lie on the table together without either reader's area or probes reaching the other's
// cards, and without the left play reaching the right reader's area or the right play the left
// reader's.
bool PlaysFit(const TableGeometry& geometry, int32_t leftCount, bool leftGlare, int32_t rightCount,
              bool rightGlare);

}  // namespace tallovik
