#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cards/Kinds.h"

namespace tallovik {

// A rank glyph drawn as ink coverage, 0 (paper) to 255 (ink): the renderer blends the card's ink
// into its paper by it, so values between give anti-aliased rims.
struct CoverageGlyph {
  int32_t Width = 0;
  int32_t Height = 0;
  // Its first row below the card's glyph row: the ranks of one look share a baseline, so a glyph
  // that starts lower than the tallest one (or a tail that hangs below the others) keeps that.
  int32_t Top = 0;
  std::vector<uint8_t> Coverage;  // row by row

  uint8_t At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
      return 0;
    return Coverage[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
  }
};

// Draws the rank glyphs of a look other than the recognition's own designs (a typeface, say).
class RankGlyphSource {
 public:
  virtual ~RankGlyphSource() = default;
  // The glyphs of A, 2 .. 10, J, Q, K (kind order) for a table whose rank glyphs stand about
  // `glyphHeight` rows high, each at most `roomWidth` columns wide. A glyph that cannot be drawn
  // comes back empty.
  virtual std::array<CoverageGlyph, kRankCount> DrawRanks(int32_t glyphHeight,
                                                          int32_t roomWidth) const = 0;
};

}  // namespace tallovik
