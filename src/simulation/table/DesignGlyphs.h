#pragma once

#include <array>
#include <cstdint>

#include "simulation/table/RankGlyphSource.h"

namespace tallovik {

struct DesignGlyphOptions {
  // The glyphs stand this many rows taller (or shorter, below 0) than the table's glyph height.
  int32_t HeightChange = 0;
  // Where the outline falls on the pixel grid, in eighths of a pixel right and down (0 .. 7).
  int32_t PhaseX = 0;
  int32_t PhaseY = 0;
};

// The recognition's own cell designs drawn as a text renderer draws an outline: each design's ink
// box stretched to the height, its width in proportion, and every pixel given the share of it
// that the outline covers (sampled 8 x 8), so the rims come out anti-aliased where the default
// look draws every pixel ink or paper.
class DesignGlyphSource : public RankGlyphSource {
 public:
  explicit DesignGlyphSource(DesignGlyphOptions options) : options_(options) {}

  const DesignGlyphOptions& Options() const { return options_; }
  std::array<CoverageGlyph, kRankCount> DrawRanks(int32_t glyphHeight,
                                                  int32_t roomWidth) const override;

 private:
  DesignGlyphOptions options_;
};

}  // namespace tallovik
