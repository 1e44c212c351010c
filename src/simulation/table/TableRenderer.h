#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cards/Kinds.h"
#include "imaging/Bitmap.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/game/TableState.h"
#include "simulation/table/InkMask.h"
#include "simulation/table/RankGlyphSource.h"

namespace tallovik {

// What may differ between looks of the client.
struct TableLook {
  // Four of a kind and the joker pair are laid with a glare: the inner card borders washed out
  // near the top and a flash along the group's inner end, so that only the far-end probes of the
  // counter see how many cards there are. Off, they lie like any other play.
  bool GlareBombs = true;
  // The card paper, the cards' 1-pixel border, and the felt (light in the middle of the table,
  // dark towards its rim).
  Rgb Paper{255, 255, 255};
  Rgb Border{0, 0, 0};
  Rgb FeltLight{32, 124, 62};
  Rgb FeltDark{20, 92, 46};
  // Draws the rank glyphs another way (a typeface, anti-aliased or not); none draws the
  // recognition's cell designs. Jokers and pips keep their designs either way.
  std::shared_ptr<const RankGlyphSource> RankGlyphs = nullptr;
};

// Draws the client's table window (title bar, frame and table) for one table state:
// - a dark green table; white card faces with a 1-pixel black border, each card covering the
//   right part of its left neighbour at the table's pitch; in each card's top-left corner the
//   rank glyph (red for hearts and diamonds, black for spades and clubs) with the suit's pip
//   under it, and a large pip lower down on the face; the jokers' glyph is the character for
//   king, black for the small joker and red for the big one, 3 rows shorter than a rank glyph;
// - the own hand centred in the bottom band, raised cards standing above the row;
// - the left opponent's play from the left of the play band, the right one's ending at its
//   right, both at the hand's pitch and card width;
// - the own play between the two bands, the bottom cards face up near the top, and the two
//   opponents' seats at the sides, away from both bands.
// Rank glyphs are the recognition's cell designs cut to their ink and scaled to the table's
// glyph height, so every rank glyph has the same ink height; or, when the look has a glyph
// source, what that source draws, blended into the paper by its coverage.
class TableRenderer {
 public:
  TableRenderer(int32_t windowWidth, int32_t windowHeight, TableLook look = {});

  const TableGeometry& Geometry() const { return geometry_; }
  const TableLook& Look() const { return look_; }
  // The window's picture; empty for a size the renderer does not draw (IsDrawableWindowSize).
  Bitmap Render(const TableState& table) const;

  // The ink of a kind's glyph as drawn on this table (jokers share one shape); for a look with a
  // glyph source, the design it draws in place of the rank glyphs.
  const InkMask& GlyphMask(int32_t kind) const;

 private:
  Bitmap DrawBackground() const;
  void DrawSeat(Bitmap& window, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  void DrawCard(Bitmap& window, const Card& card, int32_t x, int32_t y) const;
  void DrawPlay(Bitmap& window, const std::vector<Card>& cards, const std::vector<int32_t>& xs,
                bool leftSide) const;
  void DrawGlare(Bitmap& window, const std::vector<int32_t>& xs, bool leftSide) const;

  TableGeometry geometry_;
  TableLook look_;
  Bitmap background_;  // the empty table, drawn once
  std::array<InkMask, kRankCount> rankGlyphs_;
  std::array<CoverageGlyph, kRankCount> drawnGlyphs_;  // from the look's source, if it has one
  InkMask jokerGlyph_;
  InkMask jokerCenter_;
  std::array<InkMask, 4> pips_;
  std::array<InkMask, 4> centerPips_;
};

// One frame at the given window size.
Bitmap RenderTable(const TableState& table, int32_t windowWidth, int32_t windowHeight,
                   const TableLook& look = {});

}  // namespace tallovik
