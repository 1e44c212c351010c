#include "readback/NearestOrigins.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/DisplayBlend.h"
#include "platform/sim/DisplayStretch.h"

namespace tallovik {
namespace {

// A few cards' worth of edges on felt: borders, strokes one and two own pixels wide, and a felt
// shading of one level a column and a row.
Bitmap Table(int32_t width, int32_t height) {
  Bitmap window(width, height, Rgb{30, 120, 60});
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x)
      window.SetPixel(x, y, Rgb{30, static_cast<uint8_t>(100 + (x + y) % 40), 60});
  }
  for (int32_t left = 2; left + 12 < width; left += 17) {
    window.FillRect(left, 2, left + 11, height - 3, kBlack);
    window.FillRect(left + 1, 3, left + 10, height - 4, kWhite);
    window.FillRect(left + 3, 5, left + 3 + left % 2, 9 + left % 5, Rgb{210, 16, 24});
  }
  return window;
}

struct Axes {
  DisplayMapping Across;
  DisplayMapping Down;
  int32_t ShownWidth = 0;
  int32_t ShownHeight = 0;
};

Axes Display(const Bitmap& window, ScaleRatio scale, bool fills, double across, double down) {
  Axes axes;
  axes.ShownWidth = static_cast<int32_t>(PhysicalLength(window.Width(), scale));
  axes.ShownHeight = static_cast<int32_t>(PhysicalLength(window.Height(), scale));
  axes.Across = fills ? FillingMapping(window.Width(), axes.ShownWidth) : NominalMapping(scale);
  axes.Down = fills ? FillingMapping(window.Height(), axes.ShownHeight) : NominalMapping(scale);
  axes.Across.Origin = across;
  axes.Down.Origin = down;
  return axes;
}

// Whether nearest at `across` and `down` takes every captured pixel from the own pixel that holds
// its value: the own picture read back so is the window, each pixel where it was.
bool ReadsTheWindow(const Bitmap& window, const Bitmap& capture, const DisplayMapping& across,
                    const DisplayMapping& down) {
  for (int32_t y = 0; y < capture.Height(); ++y) {
    const int32_t v = BlendAt(DisplayScaler::kNearest, down, window.Height(), y).Index[0];
    for (int32_t x = 0; x < capture.Width(); ++x) {
      const int32_t u = BlendAt(DisplayScaler::kNearest, across, window.Width(), x).Index[0];
      if (capture.ColorAt(x, y) != window.ColorAt(u, v))
        return false;
    }
  }
  return true;
}

TEST(NearestOrigins, ReadsWhereNearestPutsTheWindowOffTheEdgesOfItsCaptures) {
  // Sizes that do not scale to whole pixels, origins up to a pixel right of the rectangle (past
  // half an own pixel, where an origin an own pixel less fits as well but reads every pixel one
  // off), both ratios.
  const Bitmap window = Table(103, 41);
  struct Case {
    ScaleRatio Scale;
    bool Fills;
    double Across;
    double Down;
  };
  for (const Case c : {Case{{3, 2}, false, 0.1, 0.3}, Case{{3, 2}, false, 0.9, 0.7},
                       Case{{5, 4}, false, 0.2, 0.95}, Case{{3, 2}, true, 0.37, 0.81},
                       Case{{5, 4}, true, 0.62, 0.76}, Case{{5, 4}, true, 0.05, 0.5},
                       Case{{11, 10}, true, 0.93, 0.12}, Case{{7, 4}, false, 0.6, 0.0625}}) {
    SCOPED_TRACE(std::to_string(c.Scale.Numerator) + "/" + std::to_string(c.Scale.Denominator) +
                 (c.Fills ? " filling" : "") + " from " + std::to_string(c.Across) + ", " +
                 std::to_string(c.Down));
    const Axes axes = Display(window, c.Scale, c.Fills, c.Across, c.Down);
    const Bitmap capture = ShowMapped(window, DisplayScaler::kNearest, axes.Across, axes.Down,
                                      axes.ShownWidth, axes.ShownHeight);
    NearestOrigins origins;
    const std::optional<DisplayMapping> across =
        origins.Find(capture, NearestOrigins::Along::kRows,
                     AxisSpan{window.Width(), axes.ShownWidth, 0, capture.Width()}, c.Scale);
    const std::optional<DisplayMapping> down =
        origins.Find(capture, NearestOrigins::Along::kColumns,
                     AxisSpan{window.Height(), axes.ShownHeight, 0, capture.Height()}, c.Scale);
    ASSERT_TRUE(across && down);
    EXPECT_EQ(across->Ratio, axes.Across.Ratio);
    EXPECT_TRUE(ReadsTheWindow(window, capture, *across, *down));
  }
}

TEST(NearestOrigins, APartOfTheWindowIsReadFromWhereItLies) {
  // A band from the middle of the window: the mapping is the window's, from its edge.
  const Bitmap window = Table(120, 60);
  const Axes axes = Display(window, {5, 4}, true, 0.7, 0.4);
  const Bitmap shown = ShowMapped(window, DisplayScaler::kNearest, axes.Across, axes.Down,
                                  axes.ShownWidth, axes.ShownHeight);
  Bitmap band(60, 30);
  for (int32_t y = 0; y < band.Height(); ++y) {
    for (int32_t x = 0; x < band.Width(); ++x)
      band.SetPixel(x, y, shown.ColorAt(x + 40, y + 25));
  }
  NearestOrigins origins;
  const std::optional<DisplayMapping> across = origins.Find(
      band, NearestOrigins::Along::kRows, AxisSpan{120, axes.ShownWidth, 40, 60}, {5, 4});
  ASSERT_TRUE(across);
  for (int32_t x = 0; x < band.Width(); ++x) {
    EXPECT_EQ(BlendAt(DisplayScaler::kNearest, *across, window.Width(), x + 40).Index[0],
              BlendAt(DisplayScaler::kNearest, axes.Across, window.Width(), x + 40).Index[0])
        << "column " << x;
  }
}

TEST(NearestOrigins, NothingWhereNoOriginOrEveryOriginFits) {
  const Bitmap window = Table(103, 41);
  const Axes axes = Display(window, {3, 2}, false, 0.25, 0.25);
  const AxisSpan across{window.Width(), axes.ShownWidth, 0, axes.ShownWidth};
  NearestOrigins origins;
  // A smooth scaler's picture: its blended edges fall where no own pixel's edge can.
  const Bitmap smooth = ShowMapped(window, DisplayScaler::kBilinear, axes.Across, axes.Down,
                                   axes.ShownWidth, axes.ShownHeight);
  EXPECT_FALSE(origins.Find(smooth, NearestOrigins::Along::kRows, across, {3, 2}));
  // Flat felt.
  const Bitmap felt(axes.ShownWidth, 10, Rgb{30, 120, 60});
  EXPECT_FALSE(origins.Find(felt, NearestOrigins::Along::kRows, across, {3, 2}));
}

TEST(NearestOrigins, TiesTakenEitherWayFitOnTheBreakThatLeavesNoPixelAlone) {
  // A display in floating point takes ties either way: no run of origins fits, only the break.
  // At the nominal ratio every break fits the changes; the true one is the break on which no
  // pixel differs from both its neighbours (the others put such pixels of the glyphs' strokes on
  // an own pixel's edge).
  const Bitmap window = Table(103, 41);
  // Breaks other than the one at the window's edge, which is taken where breaks fit alike.
  for (const DisplayMapping tied : {DisplayMapping{0.5, {3, 2}}, DisplayMapping{0.25, {5, 4}}}) {
    const ScaleRatio scale = tied.Ratio;
    SCOPED_TRACE(std::to_string(scale.Numerator) + "/" + std::to_string(scale.Denominator));
    const int32_t shownWidth = static_cast<int32_t>(PhysicalLength(window.Width(), scale));
    const int32_t shownHeight = static_cast<int32_t>(PhysicalLength(window.Height(), scale));
    Bitmap ties = ShowMapped(window, DisplayScaler::kNearest, tied, tied, shownWidth, shownHeight);
    int32_t tie = 0;
    for (int32_t x = 0; x < ties.Width(); ++x) {
      if (!FallsBetweenOwnPixels(tied, x) || tie++ % 2 == 0)
        continue;  // every other tie as ours takes it (the right own pixel), the rest the left one
      const int32_t u = BlendAt(DisplayScaler::kNearest, tied, window.Width(), x).Index[0];
      for (int32_t y = 0; y < ties.Height(); ++y) {
        const int32_t v = BlendAt(DisplayScaler::kNearest, tied, window.Height(), y).Index[0];
        ties.SetPixel(x, y, window.ColorAt(u - 1, v));
      }
    }
    NearestOrigins origins;
    const std::optional<DisplayMapping> across =
        origins.Find(ties, NearestOrigins::Along::kRows,
                     AxisSpan{window.Width(), shownWidth, 0, shownWidth}, scale);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->Ratio, tied.Ratio);
    EXPECT_NEAR(across->Origin, tied.Origin, 1e-6);
  }
}

TEST(NearestOrigins, KeepsTheMappingInUseWhileItFits) {
  const Bitmap window = Table(103, 41);
  const Axes axes = Display(window, {3, 2}, false, 0.2, 0.2);
  const Bitmap capture = ShowMapped(window, DisplayScaler::kNearest, axes.Across, axes.Down,
                                    axes.ShownWidth, axes.ShownHeight);
  const AxisSpan across{window.Width(), axes.ShownWidth, 0, capture.Width()};
  NearestOrigins origins;
  const DisplayMapping fitting{0.1, {3, 2}};
  EXPECT_EQ(origins.Find(capture, NearestOrigins::Along::kRows, across, {3, 2}, fitting), fitting);
  // One that does not fit gives way to the middle of the run that does (0 to 1/2).
  const std::optional<DisplayMapping> found = origins.Find(
      capture, NearestOrigins::Along::kRows, across, {3, 2}, DisplayMapping{0.7, {3, 2}});
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->Origin, 0.25, 1e-6);
}

}  // namespace
}  // namespace tallovik
