#include "simulation/table/DesignGlyphs.h"

#include <algorithm>
#include <cmath>

#include "recognition/CardPictures.h"
#include "simulation/table/InkMask.h"

namespace tallovik {
namespace {

constexpr int32_t kSamples = 8;  // per pixel and axis, as the phase is in eighths

// The ink box drawn `height` rows high with its width in proportion, shifted right and down by
// the phase (eighths of a pixel), cut to the pixels it covers at all.
CoverageGlyph Covered(const InkMask& ink, int32_t height, int32_t phaseX, int32_t phaseY) {
  CoverageGlyph glyph;
  if (ink.Width <= 0 || ink.Height <= 0 || height <= 0)
    return glyph;
  const int32_t width = std::max<int32_t>(
      1, static_cast<int32_t>(std::lrint(static_cast<double>(ink.Width) * height / ink.Height)));
  // One more column and row when shifted, for the part pushed past the box.
  const int32_t fullWidth = width + (phaseX > 0 ? 1 : 0);
  const int32_t fullHeight = height + (phaseY > 0 ? 1 : 0);
  std::vector<uint8_t> coverage(static_cast<size_t>(fullWidth) * static_cast<size_t>(fullHeight));
  for (int32_t y = 0; y < fullHeight; ++y) {
    for (int32_t x = 0; x < fullWidth; ++x) {
      int32_t hits = 0;
      for (int32_t sy = 0; sy < kSamples; ++sy) {
        // The sample's place in the box, in 16ths of a target pixel (a sample's centre is at
        // an odd 16th), then in source pixels.
        const int64_t boxY = (static_cast<int64_t>(y) * kSamples + sy - phaseY) * 2 + 1;
        if (boxY < 0 || boxY >= static_cast<int64_t>(height) * kSamples * 2)
          continue;
        const int64_t sourceY = boxY * ink.Height / (static_cast<int64_t>(height) * kSamples * 2);
        for (int32_t sx = 0; sx < kSamples; ++sx) {
          const int64_t boxX = (static_cast<int64_t>(x) * kSamples + sx - phaseX) * 2 + 1;
          if (boxX < 0 || boxX >= static_cast<int64_t>(width) * kSamples * 2)
            continue;
          const int64_t sourceX = boxX * ink.Width / (static_cast<int64_t>(width) * kSamples * 2);
          if (ink.At(static_cast<int32_t>(sourceX), static_cast<int32_t>(sourceY)))
            ++hits;
        }
      }
      coverage[static_cast<size_t>(y) * static_cast<size_t>(fullWidth) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
    }
  }
  // Cut to the covered pixels.
  int32_t minX = fullWidth, maxX = -1, minY = fullHeight, maxY = -1;
  for (int32_t y = 0; y < fullHeight; ++y) {
    for (int32_t x = 0; x < fullWidth; ++x) {
      if (coverage[static_cast<size_t>(y) * static_cast<size_t>(fullWidth) +
                   static_cast<size_t>(x)] == 0) {
        continue;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0)
    return glyph;
  glyph.Width = maxX - minX + 1;
  glyph.Height = maxY - minY + 1;
  for (int32_t y = minY; y <= maxY; ++y) {
    for (int32_t x = minX; x <= maxX; ++x) {
      glyph.Coverage.push_back(coverage[static_cast<size_t>(y) * static_cast<size_t>(fullWidth) +
                                        static_cast<size_t>(x)]);
    }
  }
  return glyph;
}

}  // namespace

std::array<CoverageGlyph, kRankCount> DesignGlyphSource::DrawRanks(int32_t glyphHeight,
                                                                   int32_t roomWidth) const {
  std::array<CoverageGlyph, kRankCount> glyphs;
  const int32_t height = glyphHeight + options_.HeightChange;
  const int32_t phaseX = std::clamp(options_.PhaseX, 0, kSamples - 1);
  const int32_t phaseY = std::clamp(options_.PhaseY, 0, kSamples - 1);
  for (size_t r = 0; r < glyphs.size(); ++r) {
    CoverageGlyph glyph = Covered(InkBoxOfDesign(RankCellDesigns[r]), height, phaseX, phaseY);
    // The designs are narrow; one too wide for the room is left out rather than cut.
    if (glyph.Width <= roomWidth)
      glyphs[r] = std::move(glyph);
  }
  return glyphs;
}

}  // namespace tallovik
