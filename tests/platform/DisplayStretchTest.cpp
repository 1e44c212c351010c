#include "platform/sim/DisplayStretch.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/Stretch.h"
#include "support/BitmapAsserts.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// A card corner on felt: border, paper, a glyph stroke in black and one in red.
Bitmap CardCorner() {
  return BitmapFromTextArt({
      "GGGGGGGGGGGG",
      "G##########G",
      "G#........#G",
      "G#.##..rr.#G",
      "G#.#...rr.#G",
      "G#.##..rr.#G",
      "G#........#G",
      "G##########G",
      "GGGGGGGGGGGG",
  });
}

Bitmap Stretched(const Bitmap& source, ScaleRatio scale, DisplayScaler scaler) {
  Bitmap shown;
  StretchForDisplay(source, scale, scaler,
                    static_cast<int32_t>(PhysicalLength(source.Width(), scale)),
                    static_cast<int32_t>(PhysicalLength(source.Height(), scale)), shown);
  return shown;
}

TEST(DisplayStretch, AtScaleOneEveryScalerCopiesAndAFlatPictureStaysFlat) {
  const Bitmap corner = CardCorner();
  const Bitmap flat(9, 7, Rgb{30, 120, 60});
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    SCOPED_TRACE(std::string(DisplayScalerName(scaler)));
    EXPECT_TRUE(SameBitmap(corner, Stretched(corner, ScaleRatio{}, scaler)));
    EXPECT_TRUE(SameBitmap(Bitmap(14, 10, Rgb{30, 120, 60}), Stretched(flat, {3, 2}, scaler)));
  }
}

TEST(DisplayStretch, EachScalerDrawsAnEdgeItsOwnWay) {
  // A white half and a black half, enlarged 3 / 2: what lies beside the edge.
  Bitmap step(8, 1, kWhite);
  step.FillRect(4, 0, 7, 0, kBlack);
  const auto row = [&](DisplayScaler scaler) {
    const Bitmap shown = Stretched(step, {3, 2}, scaler);
    std::string levels;
    for (int32_t x = 0; x < shown.Width(); ++x)
      levels += std::to_string(shown.ColorAt(x, 0).Red) + " ";
    return levels;
  };
  EXPECT_EQ(row(DisplayScaler::kNearest), "255 255 255 255 255 255 0 0 0 0 0 0 ");
  EXPECT_EQ(row(DisplayScaler::kBilinear), "255 255 255 255 255 212 42 0 0 0 0 0 ");
  EXPECT_EQ(row(DisplayScaler::kBox), "255 255 255 255 255 255 0 0 0 0 0 0 ");
  // A sharpening filter overshoots beside the edge (clamped to white) and rings further out.
  const std::string lanczos = row(DisplayScaler::kLanczos3);
  EXPECT_NE(lanczos.find("255 255 "), std::string::npos);
  EXPECT_NE(lanczos, row(DisplayScaler::kCatmullRom));
  EXPECT_TRUE(SameBitmap(Stretched(step, {3, 2}, DisplayScaler::kBilinear), [&] {
    Bitmap shown;
    StretchBilinear(step, {3, 2}, 12, 2, shown);
    return shown;
  }()));
}

TEST(DisplayStretch, ARegionStretchedAgainGivesWhatAWholeStretchGives) {
  const Bitmap before = CardCorner();
  Bitmap after = before;
  after.FillRect(3, 3, 4, 5, kRed);  // a glyph that changed
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    for (const ScaleRatio scale : {ScaleRatio{5, 4}, ScaleRatio{3, 2}, ScaleRatio{5, 2}}) {
      SCOPED_TRACE(std::string(DisplayScalerName(scaler)) + " at " +
                   std::to_string(scale.Numerator) + "/" + std::to_string(scale.Denominator));
      Bitmap shown = Stretched(before, scale, scaler);
      // The changed own pixels, three more each side for the widest filter, on the screen.
      StretchRegionForDisplay(after, scale, scaler, 0, 0,
                              static_cast<int32_t>(PhysicalLength(8, scale)) + 1,
                              static_cast<int32_t>(PhysicalLength(9, scale)) + 1, shown);
      EXPECT_TRUE(SameBitmap(Stretched(after, scale, scaler), shown));
    }
  }
}

}  // namespace
}  // namespace tallovik
