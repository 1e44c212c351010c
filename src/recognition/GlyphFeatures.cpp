#include "recognition/GlyphFeatures.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tallovik {
namespace {

// The glyph is cut into 11 bands each way; the 10 inner band boundaries are the scan lines.
constexpr int32_t kBands = 11;
constexpr int32_t kLines = kBands - 1;
// Below this side the band step rounds to 0 and the first scan line would be index -1.
constexpr int32_t kMinSide = 6;

// Step k x round(length / 11) - 1, held at the last index; no lower clamp is needed because a
// side of at least 6 gives a step of at least 1.
std::array<int32_t, kLines> ScanLines(int32_t length) {
  const int64_t step = std::llrint(static_cast<double>(length) / kBands);
  std::array<int32_t, kLines> lines{};
  for (int32_t k = 1; k <= kLines; ++k) {
    const int64_t line = k * step - 1;
    lines[static_cast<size_t>(k - 1)] = static_cast<int32_t>(line < length ? line : length - 1);
  }
  return lines;
}

// A run in percent of the line's length; run x 100 is exact in 64 bits, the quotient is rounded
// half to even.
int32_t Percent(int32_t run, int32_t length) {
  return static_cast<int32_t>(
      std::lrint(static_cast<double>(int64_t{run} * 100) / static_cast<double>(length)));
}

}  // namespace

void ExtractGlyphFeatures(const Bitmap& glyph, FeatureArray& featureVector) {
  featureVector.fill(0);
  const int32_t width = glyph.Width();
  const int32_t height = glyph.Height();
  // Refused: a side under 6 (an empty bitmap included) has no scan lines inside the bitmap. The
  // vector stays all 0, which correlates with no template, so such a glyph gets no rank.
  if (width < kMinSide || height < kMinSide)
    return;

  // Only the Red byte decides: 255 is background, anything else ink. Rows lie end to end, so a
  // pixel is found from the first byte by the stride; x and y stay inside the glyph below.
  const uint8_t* bytes = glyph.Bytes().data();
  const size_t stride = static_cast<size_t>(glyph.RowStrideInBytes());
  auto isBackground = [bytes, stride](int32_t x, int32_t y) {
    return bytes[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3 + 2] == 255;
  };

  const std::array<int32_t, kLines> scanRows = ScanLines(height);
  const std::array<int32_t, kLines> scanColumns = ScanLines(width);
  for (int32_t k = 0; k < kLines; ++k) {
    const int32_t y = scanRows[static_cast<size_t>(k)];
    int32_t run = 0;
    while (run < width && isBackground(run, y))
      ++run;
    featureVector[static_cast<size_t>(k)] = Percent(run, width);
    run = 0;
    while (run < width && isBackground(width - 1 - run, y))
      ++run;
    featureVector[static_cast<size_t>(kLines + k)] = Percent(run, width);

    const int32_t x = scanColumns[static_cast<size_t>(k)];
    run = 0;
    while (run < height && isBackground(x, run))
      ++run;
    featureVector[static_cast<size_t>(2 * kLines + k)] = Percent(run, height);
    run = 0;
    while (run < height && isBackground(x, height - 1 - run))
      ++run;
    featureVector[static_cast<size_t>(3 * kLines + k)] = Percent(run, height);
  }
}

}  // namespace tallovik
