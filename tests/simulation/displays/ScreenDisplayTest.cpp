#include "simulation/displays/ScreenDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/DisplayStretch.h"
#include "simulation/displays/OwnFilterStretch.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// A picture whose every byte differs from its neighbours': a fault in any tap shows.
Bitmap Speckled(int32_t width, int32_t height) {
  Bitmap picture(width, height);
  uint32_t state = 12345;
  for (uint8_t& byte : picture.Bytes()) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  return picture;
}

Bitmap Shown(const ScreenDisplay& display, const Bitmap& own, ScaleRatio scale) {
  Bitmap shown;
  std::string error;
  EXPECT_TRUE(ShowWindow(display, own, scale, ShownLengthOf(own.Width(), scale),
                         ShownLengthOf(own.Height(), scale), shown, error))
      << DisplayText(display) << ": " << error;
  return shown;
}

TEST(ScreenDisplay, EveryScalerAndMappingHasANameTheToolsTake) {
  for (const ScreenScaler scaler : AllScreenScalers())
    EXPECT_EQ(ScreenScalerFromName(ScreenScalerName(scaler)), scaler);
  for (const DisplayScaler own : AllDisplayScalers()) {
    if (own != DisplayScaler::kRepeatedBilinear) {
      EXPECT_EQ(ScreenScalerName(FromOwnScaler(own)), DisplayScalerName(own));
    }
  }
  // The chain's model is shown by the chain itself, and is no display of its own by name.
  EXPECT_EQ(FromOwnScaler(DisplayScaler::kRepeatedBilinear), ScreenScaler::kGdiChainBilinear);
  EXPECT_EQ(ScreenScalerFromName("repeat-bilinear"), std::nullopt);
  EXPECT_EQ(ScreenScalerFromName("pixman"), std::nullopt);
  for (const MappingKind mapping : {MappingKind::kNominal, MappingKind::kFill})
    EXPECT_EQ(MappingKindFromName(MappingKindName(mapping)), mapping);
}

TEST(ScreenDisplay, TheScreenRectangleIsTheRoundedOne) {
  // Each edge at round(own x scale), halves to even, as the rectangle Windows reports.
  struct Case {
    int32_t Own;
    int32_t Percent;
    int32_t Shown;
  };
  for (const Case& c : {Case{800, 125, 1000}, Case{801, 125, 1001}, Case{803, 125, 1004},
                        Case{802, 125, 1002}, Case{777, 150, 1166}, Case{701, 175, 1227}}) {
    EXPECT_EQ(ShownLengthOf(c.Own, ScaleFromPercent(c.Percent)), c.Shown)
        << c.Own << " " << c.Percent;
  }
}

// The largest difference between two pictures' bytes (255 when their sizes differ).
int32_t LargestDifference(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return 255;
  int32_t largest = 0;
  for (size_t i = 0; i < a.Bytes().size(); ++i)
    largest = std::max(largest, std::abs(a.Bytes()[i] - b.Bytes()[i]));
  return largest;
}

// The simulator's own filters through the general mapping, at the nominal one from the corner,
// are the bytes its own stretch has always given (its bilinear rounds exact integer weights and
// its corner taps take their own arithmetic, so there the two may differ where a sum lies within
// a rounding error of a half).
TEST(ScreenDisplay, OwnFiltersUnderTheCornerNominalMappingAreTheSimulatorsStretch) {
  const Bitmap own = Speckled(24, 16);
  for (const int32_t percent : {110, 125, 150, 175, 250}) {
    const ScaleRatio scale = ScaleFromPercent(percent);
    const int32_t width = ShownLengthOf(own.Width(), scale);
    const int32_t height = ShownLengthOf(own.Height(), scale);
    for (const DisplayScaler scaler : AllDisplayScalers()) {
      SCOPED_TRACE(std::string(DisplayScalerName(scaler)) + " at " + std::to_string(percent));
      Bitmap expected;
      StretchForDisplay(own, scale, scaler, width, height, expected);
      Bitmap general(width, height);
      const DisplayMapping x = MapAxis(MappingKind::kNominal, scale, own.Width(), width, 0.0);
      const DisplayMapping y = MapAxis(MappingKind::kNominal, scale, own.Height(), height, 0.0);
      StretchOwnFilter(own, scaler, x, y, WholeOf(general), general);
      if (scaler == DisplayScaler::kBilinear || scaler == DisplayScaler::kBilinearCorners) {
        EXPECT_LE(LargestDifference(expected, general), 1);
      } else {
        EXPECT_TRUE(SameBitmap(expected, general));
      }
    }
  }
}

// The GDI chain (pixels repeated to the whole factor, then pixman's bilinear down to the screen
// rectangle) is the display model's repeat-then-bilinear at that mapping, to pixman's rounding of
// its weights; neither bilinear nor box is, below twice the size.
TEST(ScreenDisplay, TheGdiChainIsTheRepeatThenBilinearModel) {
  struct Case {
    int32_t Percent;
    MappingKind Mapping;
    double OriginX;
    double OriginY;
  };
  const Bitmap own = Speckled(37, 31);
  for (const Case& c :
       {Case{110, MappingKind::kFill, 0.0, 0.0}, Case{125, MappingKind::kNominal, 0.25, 0.75},
        Case{125, MappingKind::kFill, 0.5, 0.0}, Case{150, MappingKind::kFill, 0.5, 0.25},
        Case{175, MappingKind::kNominal, 0.75, 0.5}, Case{250, MappingKind::kFill, 0.0, 0.5}}) {
    const ScaleRatio scale = ScaleFromPercent(c.Percent);
    const ScreenDisplay chain{ScreenScaler::kGdiChainBilinear, {c.Mapping, c.OriginX, c.OriginY}};
    SCOPED_TRACE(DisplayText(chain) + " at " + std::to_string(c.Percent));
    const Bitmap shown = Shown(chain, own, scale);
    const DisplayMapping x = MapAxis(c.Mapping, scale, own.Width(), shown.Width(), c.OriginX);
    const DisplayMapping y = MapAxis(c.Mapping, scale, own.Height(), shown.Height(), c.OriginY);
    const auto model = [&](DisplayScaler scaler) {
      Bitmap modelled(shown.Width(), shown.Height());
      StretchOwnFilter(own, scaler, x, y, WholeOf(modelled), modelled);
      return modelled;
    };
    constexpr int32_t kRounding = 3;
    EXPECT_LE(LargestDifference(shown, model(DisplayScaler::kRepeatedBilinear)), kRounding);
    EXPECT_GT(LargestDifference(shown, model(DisplayScaler::kBilinear)), kRounding);
    EXPECT_GT(LargestDifference(shown, model(DisplayScaler::kBox)), kRounding);
  }
}

// Where a step from white to black at own column `edge` shows on the screen: the screen length
// less the darkness summed along a row (1 for black, past the window's edges as its edge pixels).
double ShownEdge(const Bitmap& shown, bool across) {
  double dark = 0.0;
  const int32_t length = across ? shown.Width() : shown.Height();
  for (int32_t i = 0; i < length; ++i) {
    const Rgb c =
        across ? shown.ColorAt(i, shown.Height() / 2) : shown.ColorAt(shown.Width() / 2, i);
    dark += 1.0 - c.Green / 255.0;
  }
  return length - dark;
}

// Every scaler puts an edge where its mapping says: screen origin + own edge x ratio, the ratio
// the nominal scale or the rounded screen length over the own one. Measured by the darkness on
// either side of it, which a symmetric filter keeps; nearest-neighbour filters move it to a pixel
// edge.
TEST(ScreenDisplay, EveryScalerShowsAnEdgeWhereItsMappingPutsIt) {
  struct Case {
    int32_t Percent;
    MappingKind Mapping;
    double OriginX;
    double OriginY;
  };
  constexpr int32_t kWidth = 41;  // 41 x 1.25 = 51.25: fill and nominal differ by a quarter pixel
  constexpr int32_t kHeight = 29;
  constexpr int32_t kEdge = 33;  // own columns (rows) from here on are black
  Bitmap own(kWidth, kHeight, kWhite);
  Bitmap ownDown(kWidth, kHeight, kWhite);
  own.FillRect(kEdge, 0, kWidth - 1, kHeight - 1, kBlack);
  ownDown.FillRect(0, kEdge - 10, kWidth - 1, kHeight - 1, kBlack);
  for (const Case& c :
       {Case{125, MappingKind::kFill, 0.0, 0.0}, Case{125, MappingKind::kNominal, 0.25, 0.75},
        Case{150, MappingKind::kNominal, 0.5, 0.25}, Case{175, MappingKind::kFill, 0.75, 0.5},
        Case{250, MappingKind::kNominal, 0.75, 0.0}}) {
    const ScaleRatio scale = ScaleFromPercent(c.Percent);
    const int32_t width = ShownLengthOf(kWidth, scale);
    const int32_t height = ShownLengthOf(kHeight, scale);
    const DisplayMapping x = MapAxis(c.Mapping, scale, kWidth, width, c.OriginX);
    const DisplayMapping y = MapAxis(c.Mapping, scale, kHeight, height, c.OriginY);
    for (const ScreenScaler scaler : AllScreenScalers()) {
      // The corner-aligned bilinear maps pixel centres to pixel centres: another mapping.
      if (scaler == ScreenScaler::kBilinearCorners)
        continue;
      const ScreenDisplay display{scaler, {c.Mapping, c.OriginX, c.OriginY}};
      SCOPED_TRACE(DisplayText(display) + " at " + std::to_string(c.Percent));
      const bool nearest = scaler == ScreenScaler::kNearest ||
                           scaler == ScreenScaler::kPixmanNearest ||
                           scaler == ScreenScaler::kGlNearest;
      const double tolerance = nearest ? 0.5 : 0.1;
      EXPECT_NEAR(ShownEdge(Shown(display, own, scale), true), x.Origin + kEdge * RatioOf(x),
                  tolerance);
      EXPECT_NEAR(ShownEdge(Shown(display, ownDown, scale), false),
                  y.Origin + (kEdge - 10) * RatioOf(y), tolerance);
    }
  }
}

TEST(ScreenDisplay, AtTwiceTheSizeEveryNearestScalerDoublesEachPixel) {
  const Bitmap own = Speckled(13, 9);
  Bitmap doubled(26, 18);
  for (int32_t y = 0; y < 18; ++y) {
    for (int32_t x = 0; x < 26; ++x)
      doubled.SetPixel(x, y, own.ColorAt(x / 2, y / 2));
  }
  // The GDI chain repeats each pixel twice and then stretches by 1, which its bilinear leaves as
  // it is (its box convolution does not: pixman's sub-pixel phases lie between sixteenths).
  for (const ScreenScaler scaler : {ScreenScaler::kNearest, ScreenScaler::kPixmanNearest,
                                    ScreenScaler::kGlNearest, ScreenScaler::kGdiChainBilinear}) {
    for (const MappingKind mapping : {MappingKind::kNominal, MappingKind::kFill}) {
      const ScreenDisplay display{scaler, {mapping, 0.0, 0.0}};
      SCOPED_TRACE(DisplayText(display));
      EXPECT_TRUE(SameBitmap(doubled, Shown(display, own, ScaleRatio{2, 1})));
    }
  }
}

TEST(ScreenDisplay, AHalfPixelOriginMovesThePictureHalfAPixel) {
  // At 100 % a one-pixel line at column 3 shows as two columns of half its darkness.
  Bitmap own(8, 3, kWhite);
  own.FillRect(3, 0, 3, 2, kBlack);
  for (const ScreenScaler scaler :
       {ScreenScaler::kBilinear, ScreenScaler::kBox, ScreenScaler::kPixmanBilinear,
        ScreenScaler::kPixmanBox, ScreenScaler::kGlLinear, ScreenScaler::kGdiChainBilinear}) {
    const ScreenDisplay display{scaler, {MappingKind::kNominal, 0.5, 0.0}};
    SCOPED_TRACE(DisplayText(display));
    const Bitmap shown = Shown(display, own, ScaleRatio{});
    // pixman's box convolution takes the nearest of 16 sub-pixel phases, each centred between two
    // sixteenths: half a pixel falls 1/32 off, 8 levels.
    const int32_t tolerance = scaler == ScreenScaler::kPixmanBox ? 8 : 1;
    for (int32_t x = 0; x < 8; ++x) {
      const int32_t expected = x == 3 || x == 4 ? 128 : 255;
      EXPECT_NEAR(shown.ColorAt(x, 1).Red, expected, tolerance) << "column " << x;
    }
  }
}

TEST(ScreenDisplay, ATieBetweenTwoPixelsFallsAsEachLibraryBreaksIt) {
  // At 150 % screen column 1's centre (1.5) shows own position 1.0, the edge between own columns
  // 0 (black) and 1 (white): the simulator takes the right one, pixman the left one.
  Bitmap own(2, 1, kWhite);
  own.SetPixel(0, 0, kBlack);
  const auto column1 = [&](ScreenScaler scaler) {
    return Shown(ScreenDisplay{scaler, {}}, own, ScaleRatio{3, 2}).ColorAt(1, 0);
  };
  EXPECT_EQ(column1(ScreenScaler::kNearest), kWhite);
  EXPECT_EQ(column1(ScreenScaler::kPixmanNearest), kBlack);
}

// A display change in one place is stretched again there only, to the bytes a whole stretch
// gives.
TEST(ScreenDisplay, ARegionIsWhatTheWholePictureShowsThere) {
  const Bitmap own = Speckled(37, 31);
  const ScaleRatio scale = ScaleFromPercent(125);
  const ScreenRect region{7, 11, 30, 25};
  for (const ScreenScaler scaler : AllScreenScalers()) {
    const ScreenDisplay display{scaler, {MappingKind::kFill, 0.25, 0.5}};
    SCOPED_TRACE(DisplayText(display));
    const Bitmap whole = Shown(display, own, scale);
    Bitmap part(whole.Width(), whole.Height(), kRed);
    std::string error;
    ASSERT_TRUE(ShowRegion(display, own, scale, region, part, error)) << error;
    for (int32_t y = 0; y < whole.Height(); ++y) {
      for (int32_t x = 0; x < whole.Width(); ++x) {
        const bool inside =
            x >= region.Left && x < region.Right && y >= region.Top && y < region.Bottom;
        ASSERT_EQ(part.ColorAt(x, y), inside ? whole.ColorAt(x, y) : kRed) << x << "," << y;
      }
    }
  }
}

TEST(ScreenDisplay, RefusesAnOriginOutsideAPixelAndAnUnusableScale) {
  const Bitmap own(10, 10, kWhite);
  for (const double origin : {-0.25, 1.0, std::nan("")}) {
    Bitmap shown(3, 3);
    std::string error;
    EXPECT_FALSE(ShowWindow({ScreenScaler::kPixmanBilinear, {MappingKind::kNominal, origin, 0}},
                            own, ScaleRatio{5, 4}, 13, 13, shown, error));
    EXPECT_TRUE(shown.IsEmpty());
    EXPECT_FALSE(error.empty());
  }
  Bitmap shown;
  std::string error;
  EXPECT_FALSE(ShowWindow({}, own, ScaleRatio{0, 1}, 13, 13, shown, error));
}

}  // namespace
}  // namespace tallovik
