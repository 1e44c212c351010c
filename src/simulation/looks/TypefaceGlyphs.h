#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "simulation/table/RankGlyphSource.h"

namespace tallovik {

// How a typeface's glyphs are turned into pixels: 8-bit coverage (anti-aliased) or ink and
// paper only (bi-level, hinted for it, as old clients draw text).
enum class GlyphRendering { AntiAliased, BiLevel };

struct TypefaceGlyphOptions {
  std::string FontFile;  // a TrueType or OpenType file, by path
  GlyphRendering Rendering = GlyphRendering::AntiAliased;
  // The figures stand this many rows taller (or shorter, below 0) than the table's glyph height.
  int32_t HeightChange = 0;
  // Paper columns between the ink of the 1 and of the 0 of a 10, set close as cards set it.
  int32_t TenGap = 1;
};

// Rank glyphs from a real typeface through FreeType: A, 2 .. 9, J, Q, K as the font's characters,
// 10 as its 1 and 0 side by side. The size is the one at which the figure 0 is as tall as asked;
// every rank is drawn at that size on one baseline, so a tail (the Q's, a J below the line) hangs
// as the font has it. A glyph wider than the room is narrowed to fit, as a card narrows its 10.
class TypefaceGlyphSource : public RankGlyphSource {
  // Only Open makes one, once it has read the font.
  struct OpenedFont {
    explicit OpenedFont() = default;
  };

 public:
  // Null, with the reason in `error`, when the font file is missing or FreeType cannot read it.
  static std::shared_ptr<const TypefaceGlyphSource> Open(const TypefaceGlyphOptions& options,
                                                         std::string& error);

  TypefaceGlyphSource(OpenedFont, TypefaceGlyphOptions options) : options_(std::move(options)) {}

  const TypefaceGlyphOptions& Options() const { return options_; }
  std::array<CoverageGlyph, kRankCount> DrawRanks(int32_t glyphHeight,
                                                  int32_t roomWidth) const override;

 private:
  TypefaceGlyphOptions options_;
};

}  // namespace tallovik
