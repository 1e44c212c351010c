#include "HandBand.h"

#include "cards/CardCounts.h"

namespace tallovik::bench {
namespace {

constexpr int32_t kPitch = 28;
constexpr int32_t kCardWidth = 105;
constexpr int32_t kCardTop = 30;
constexpr int32_t kFirstCardX = (kHandBandWidth - (kHandCards - 1) * kPitch - kCardWidth) / 2;
constexpr int32_t kGlyphInsetX = 5;
constexpr int32_t kGlyphInsetY = 6;
constexpr int32_t kGlyphWidth = 14;
constexpr int32_t kGlyphHeight = 22;

constexpr Rgb kBorder{90, 90, 90};          // dark: binarises black
constexpr Rgb kSoftEdge{160, 160, 160};     // between the rules: takes the carried colour
constexpr Rgb kGlyphFringe{128, 128, 128};  // anti-aliasing around a glyph stroke
constexpr Rgb kDarkRed{150, 30, 30};

void DrawTable(Bitmap& band) {
  // A gentle shade across the table, as a lit felt looks; all of it binarises black.
  for (int32_t y = 0; y < band.Height(); ++y) {
    for (int32_t x = 0; x < band.Width(); ++x) {
      const auto shade = static_cast<uint8_t>(100 + (x + 2 * y) % 40);
      band.SetPixel(x, y, Rgb{30, shade, 60});
    }
  }
}

void DrawCard(Bitmap& band, int32_t left, bool red) {
  const int32_t right = left + kCardWidth - 1;
  const int32_t bottom = band.Height() - 1;
  band.FillRect(left - 1, kCardTop - 1, right + 1, bottom, kSoftEdge);
  band.FillRect(left, kCardTop, right, bottom, kBorder);
  band.FillRect(left + 1, kCardTop + 1, right - 1, bottom, kWhite);
  // The rank mark in the visible corner strip: a fringed upright and two bars.
  const int32_t gx = left + kGlyphInsetX;
  const int32_t gy = kCardTop + kGlyphInsetY;
  band.FillRect(gx - 1, gy - 1, gx + kGlyphWidth, gy + kGlyphHeight, kGlyphFringe);
  band.FillRect(gx, gy, gx + kGlyphWidth - 1, gy + kGlyphHeight - 1, kWhite);
  const Rgb ink = red ? kRed : kBlack;
  band.FillRect(gx, gy, gx + 3, gy + 21, ink);
  band.FillRect(gx, gy, gx + 13, gy + 3, red ? kDarkRed : ink);
  band.FillRect(gx, gy + 10, gx + 10, gy + 12, ink);
}

}  // namespace

Bitmap MakeHandBand() {
  Bitmap band(kHandBandWidth, kHandBandHeight);
  DrawTable(band);
  for (int32_t i = 0; i < kHandCards; ++i)
    DrawCard(band, kFirstCardX + i * kPitch, i % 3 == 1);
  return band;
}

TRect HandGlyphBox(int32_t card) {
  const int32_t left = kFirstCardX + card * kPitch + kGlyphInsetX;
  const int32_t top = kCardTop + kGlyphInsetY;
  return TRect{left, top, left + kGlyphWidth - 1, top + kGlyphHeight - 1};
}

}  // namespace tallovik::bench
