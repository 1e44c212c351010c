#include "readback/StretchedBandReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "display/DisplayBlend.h"
#include "imaging/Binarize.h"
#include "imaging/Paste.h"
#include "platform/sim/DisplayStretch.h"
#include "support/BitmapAsserts.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// Two cards on felt, 30 x 20 own pixels, one glyph stroke each (`stroke` pixels further right).
Bitmap Cards(int32_t stroke = 0) {
  Bitmap window(30, 20, Rgb{30, 120, 60});
  for (const int32_t left : {3, 15}) {
    window.FillRect(left, 3, left + 11, 16, kBlack);
    window.FillRect(left + 1, 4, left + 10, 15, kWhite);
    window.FillRect(left + 3 + stroke, 6, left + 4 + stroke, 11,
                    left == 3 ? kBlack : Rgb{210, 16, 24});
  }
  return window;
}

// Reads the whole window, as shown by `scaler` at `scale`, back through `reader`.
Bitmap ReadBack(StretchedBandReader& reader, const Bitmap& window, ScaleRatio scale,
                DisplayScaler scaler) {
  const auto shown = [&](int32_t own) { return static_cast<int32_t>(PhysicalLength(own, scale)); };
  StretchForDisplay(window, scale, scaler, shown(window.Width()), shown(window.Height()),
                    reader.Capture());
  Bitmap image;
  reader.Read(StretchedBand{scale, window.Width(), window.Height(), shown(window.Width()),
                            shown(window.Height()), 0, 0, 0, 0, window.Width(), window.Height()},
              image);
  return image;
}

TEST(StretchedBandReader, WorksTheScalerOutAndReadsTheCardsAsTheyAre) {
  const Bitmap cards = Cards();
  Bitmap binarised = cards;
  BinarizeBitmap(binarised);
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    SCOPED_TRACE(std::string(DisplayScalerName(scaler)));
    StretchedBandReader reader;
    Bitmap image = ReadBack(reader, cards, {3, 2}, scaler);
    // At 3/2 from the corner, box and the chain's model make the very same picture both ways.
    const auto twin = [](DisplayScaler s) {
      return s == DisplayScaler::kBox || s == DisplayScaler::kRepeatedBilinear;
    };
    if (twin(scaler)) {
      EXPECT_TRUE(twin(reader.Scaler())) << DisplayScalerName(reader.Scaler());
    } else {
      EXPECT_EQ(reader.Scaler(), scaler);
    }
    // Paper comes back white; in black and white the cards are exactly the same.
    EXPECT_EQ(image.ColorAt(8, 13), kWhite);
    BinarizeBitmap(image);
    EXPECT_TRUE(SameBitmap(binarised, image));
  }
}

TEST(StretchedBandReader, WorksOutWhereTheDisplayPutsTheWindowAndReadsTheCards) {
  // Twelve cards across a window whose width does not scale to whole pixels, shown by displays that
  // put it off its rectangle by a fraction of a pixel, or fill the rounded screen size, or break
  // nearest's ties the other way (an origin a hair right of the edge): read as our display's
  // stretch alone, such tables came back a column off at every edge. A window more than half an
  // own pixel right of its rectangle is read where it lies, not an own pixel further left.
  Bitmap window(181, 20, Rgb{30, 120, 60});
  for (int32_t left = 0; left < 180; left += 30)
    PasteBitmap(Cards(left / 30), left, 0, window);
  Bitmap binarised = window;
  BinarizeBitmap(binarised);
  struct Case {
    DisplayScaler Scaler;
    ScaleRatio Scale;
    bool Fills;
    double Across;
    double Down;
  };
  for (const Case c : {Case{DisplayScaler::kBilinear, {5, 4}, true, 0.0, 0.0},
                       Case{DisplayScaler::kBilinear, {3, 2}, false, 0.25, 0.5},
                       Case{DisplayScaler::kBox, {5, 4}, false, 0.5, -0.25},
                       Case{DisplayScaler::kBox, {3, 2}, true, 0.0, 0.0},
                       Case{DisplayScaler::kNearest, {3, 2}, false, 1e-6, 1e-6},
                       // At 3/2, box and the chain's model make about the same rows at these
                       // origins across and other columns down: the columns tell them apart.
                       Case{DisplayScaler::kBox, {3, 2}, false, 0.5, 0.25},
                       Case{DisplayScaler::kRepeatedBilinear, {3, 2}, false, 0.0, 0.25},
                       Case{DisplayScaler::kRepeatedBilinear, {5, 4}, true, 0.25, 0.5},
                       Case{DisplayScaler::kNearest, {5, 4}, true, 0.3, 0.0},
                       Case{DisplayScaler::kNearest, {5, 4}, true, 0.7, 0.72},
                       Case{DisplayScaler::kNearest, {3, 2}, true, 0.85, 0.8}}) {
    SCOPED_TRACE(std::string(DisplayScalerName(c.Scaler)) + " at " +
                 std::to_string(c.Scale.Numerator) + "/" + std::to_string(c.Scale.Denominator) +
                 (c.Fills ? " filling" : "") + " from " + std::to_string(c.Across) + ", " +
                 std::to_string(c.Down));
    const int32_t shownWidth = static_cast<int32_t>(PhysicalLength(window.Width(), c.Scale));
    const int32_t shownHeight = static_cast<int32_t>(PhysicalLength(window.Height(), c.Scale));
    DisplayMapping across =
        c.Fills ? FillingMapping(window.Width(), shownWidth) : NominalMapping(c.Scale);
    DisplayMapping down =
        c.Fills ? FillingMapping(window.Height(), shownHeight) : NominalMapping(c.Scale);
    across.Origin = c.Across;
    down.Origin = c.Down;
    StretchedBandReader reader;
    Bitmap image;
    for (int32_t capture = 0; capture < 3; ++capture) {
      reader.Capture() = ShowMapped(window, c.Scaler, across, down, shownWidth, shownHeight);
      reader.Read(StretchedBand{c.Scale, window.Width(), window.Height(), shownWidth, shownHeight,
                                0, 0, 0, 0, window.Width(), window.Height()},
                  image);
    }
    const DisplayModel model = reader.Model();
    EXPECT_EQ(model.Scaler, c.Scaler);
    // Nearest repeats pixels: over a band, the other ratio a little off in origin may group the
    // screen pixels exactly alike, and reads the same.
    if (c.Scaler != DisplayScaler::kNearest) {
      EXPECT_EQ(model.Across.Ratio, across.Ratio);
      EXPECT_NEAR(model.Across.Origin, c.Across, 0.02);
    }
    BinarizeBitmap(image);
    EXPECT_TRUE(SameBitmap(binarised, image));
  }
}

TEST(StretchedBandReader, FlatFeltLeavesTheChoiceAsItWas) {
  StretchedBandReader reader;
  ReadBack(reader, Cards(), {5, 4}, DisplayScaler::kNearest);
  ASSERT_EQ(reader.Scaler(), DisplayScaler::kNearest);
  const Bitmap felt(30, 20, Rgb{30, 120, 60});
  EXPECT_TRUE(SameBitmap(felt, ReadBack(reader, felt, {5, 4}, DisplayScaler::kNearest)));
  EXPECT_EQ(reader.Scaler(), DisplayScaler::kNearest);
}

TEST(StretchedBandReader, FiltersThatMakeTheSamePictureSettleTheChoiceToo) {
  // At 200 % nearest, box and the chain's model make the very same picture, and fit every capture
  // equally: three captures with edges on which the filter in use shares the best fit settle the
  // choice as three clear wins would, and a capture that another filter fits better changes
  // nothing more.
  StretchedBandReader reader;
  for (int32_t stroke = 0; stroke < 3; ++stroke)
    ReadBack(reader, Cards(stroke), {2, 1}, DisplayScaler::kNearest);
  const DisplayScaler settled = reader.Scaler();
  EXPECT_TRUE(settled == DisplayScaler::kNearest || settled == DisplayScaler::kBox ||
              settled == DisplayScaler::kRepeatedBilinear)
      << DisplayScalerName(settled);
  ReadBack(reader, Cards(3), {2, 1}, DisplayScaler::kBilinear);
  EXPECT_EQ(reader.Scaler(), settled);
}

TEST(StretchedBandReader, AnotherWindowOverPartOfTheBandDoesNotChangeTheFilter) {
  // A band of cards at 200 % under a smooth filter, then a window of another program over its
  // right end, drawn pixel for pixel doubled (as a program that scales itself draws it): on the
  // columns that changed, nearest fits better. The table's edges seen before outweigh them, and
  // the band goes on being read as the table is shown.
  const ScaleRatio scale{2, 1};
  Bitmap band(210, 20, Rgb{30, 120, 60});
  for (int32_t left = 0; left < 210; left += 30)
    PasteBitmap(Cards(left / 30 % 3), left, 0, band);
  StretchedBandReader reader;
  ReadBack(reader, band, scale, DisplayScaler::kBilinear);
  ASSERT_EQ(reader.Scaler(), DisplayScaler::kBilinear);
  Bitmap other;
  StretchForDisplay(band, scale, DisplayScaler::kNearest, 420, 40, other);
  for (int32_t frame = 0; frame < 3; ++frame) {
    Bitmap& capture = reader.Capture();
    StretchForDisplay(band, scale, DisplayScaler::kBilinear, 420, 40, capture);
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 250 + 2 * frame; x < 420; ++x)
        capture.SetPixel(x, y, other.ColorAt(x - 2 * frame - 6, y));
    }
    Bitmap image;
    reader.Read(StretchedBand{scale, 210, 20, 420, 40, 0, 0, 0, 0, 210, 20}, image);
    EXPECT_EQ(reader.Scaler(), DisplayScaler::kBilinear) << frame;
  }
}

TEST(StretchedBandReader, AnotherWindowFromTheFirstCaptureOnDoesNotHideTheFilter) {
  // The first captures with cards in them already have a plain window over part of the band, as a
  // dialog would lie. Its edges lie where the display puts no edge of the table, so no filter fits
  // them; they must not outweigh what the cards' edges say. (Under the sharpening filters, whose
  // overshoot beside the window's edges the display clamps, nearest at its own origin fits those
  // edges better by the third capture of two cards: they are the least likely displays, and are
  // left out here.)
  const ScaleRatio scale{3, 2};
  Bitmap band(210, 20, Rgb{30, 120, 60});
  PasteBitmap(Cards(), 0, 0, band);
  for (const DisplayScaler scaler : {DisplayScaler::kNearest, DisplayScaler::kBilinear,
                                     DisplayScaler::kBilinearCorners, DisplayScaler::kBox}) {
    SCOPED_TRACE(std::string(DisplayScalerName(scaler)));
    StretchedBandReader reader;
    for (int32_t frame = 0; frame < 3; ++frame) {
      Bitmap& capture = reader.Capture();
      StretchForDisplay(band, scale, scaler, 315, 30, capture);
      capture.FillRect(101 + frame, 9, 141 + frame, 29, Rgb{200, 200, 200});
      Bitmap image;
      reader.Read(StretchedBand{scale, 210, 20, 315, 30, 0, 0, 0, 0, 210, 20}, image);
    }
    EXPECT_EQ(reader.Scaler(), scaler);
  }
}

TEST(StretchedBandReader, TheSameCaptureAgainGivesTheSamePicture) {
  StretchedBandReader reader;
  const Bitmap first = ReadBack(reader, Cards(), {3, 2}, DisplayScaler::kBox);
  EXPECT_TRUE(SameBitmap(first, ReadBack(reader, Cards(), {3, 2}, DisplayScaler::kBox)));
  // An empty capture (refused) reads as nothing, and the next real one reads again.
  reader.Capture().Reset(0, 0);
  Bitmap image(2, 2);
  reader.Read(StretchedBand{{3, 2}, 30, 20, 45, 30, 0, 0, 0, 0, 30, 20}, image);
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_TRUE(SameBitmap(first, ReadBack(reader, Cards(), {3, 2}, DisplayScaler::kBox)));
  // Read once more with no new capture: Capture() still holds the one just read.
  reader.Read(StretchedBand{{3, 2}, 30, 20, 45, 30, 0, 0, 0, 0, 30, 20}, image);
  EXPECT_TRUE(SameBitmap(first, image));
}

TEST(WhitenNearWhite, OnlyPixelsWhoseThreeBytesAreNearWhite) {
  Bitmap image(5, 1, kWhite);
  image.SetPixel(0, 0, Rgb{252, 253, 251});  // paper a shade off: white
  image.SetPixel(1, 0, Rgb{250, 255, 255});  // one byte too far: kept
  image.SetPixel(2, 0, Rgb{255, 255, 0});    // yellow: kept
  image.SetPixel(3, 0, Rgb{251, 251, 251});  // exactly at the tolerance: white
  WhitenNearWhite(image, 4);
  EXPECT_EQ(image.ColorAt(0, 0), kWhite);
  EXPECT_EQ(image.ColorAt(1, 0), (Rgb{250, 255, 255}));
  EXPECT_EQ(image.ColorAt(2, 0), (Rgb{255, 255, 0}));
  EXPECT_EQ(image.ColorAt(3, 0), kWhite);
}

}  // namespace
}  // namespace tallovik
