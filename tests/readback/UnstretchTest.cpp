#include "readback/Unstretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "display/VectorWidth.h"
#include "platform/sim/DisplayStretch.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

std::string Named(DisplayScaler scaler, int32_t percent) {
  return std::string(DisplayScalerName(scaler)) + " at " + std::to_string(percent) + " %";
}

// A window of cards on felt, 40 x 24 own pixels: hard black and red edges on white paper.
Bitmap CardWindow() {
  Bitmap window(40, 24, Rgb{30, 120, 60});
  for (int32_t card = 0; card < 3; ++card) {
    const int32_t left = 4 + card * 11;
    window.FillRect(left, 4, left + 13, 20, kBlack);
    window.FillRect(left + 1, 5, left + 13, 19, kWhite);
    window.FillRect(left + 3, 7, left + 4, 12, card == 1 ? Rgb{210, 16, 24} : kBlack);
    window.FillRect(left + 3, 7, left + 6, 8, card == 1 ? Rgb{210, 16, 24} : kBlack);
  }
  return window;
}

// The same with every level brought to 64..191: no filter overshoots past 0 or 255 on it.
Bitmap SoftCardWindow() {
  Bitmap window = CardWindow();
  for (uint8_t& byte : window.Bytes())
    byte = static_cast<uint8_t>(64 + byte / 2);
  return window;
}

// The window as the display shows it at `percent`, captured whole, and the band of it wanted
// back: own columns 6 .. 33, rows 5 .. 18.
struct Capture {
  Bitmap Physical;
  StretchedBand Band;
};
Capture CaptureBand(const Bitmap& window, DisplayScaler scaler, int32_t percent) {
  const ScaleRatio scale = ReducedScale(ScaleFromPercent(percent));
  const auto shown = [&](int64_t own) { return static_cast<int32_t>(PhysicalLength(own, scale)); };
  Bitmap screen;
  StretchForDisplay(window, scale, scaler, shown(window.Width()), shown(window.Height()), screen);
  Capture capture;
  capture.Band = StretchedBand{
      scale, window.Width(), window.Height(), screen.Width(), screen.Height(), 0, 0, 6, 5, 28, 14};
  capture.Physical = std::move(screen);
  return capture;
}

// How far the rows of a capture lie from what `scaler` at its usual mapping makes of any own row.
double Residual(Unstretcher& unstretcher, const Capture& capture, DisplayScaler scaler,
                int32_t rowStep) {
  const StretchedBand& band = capture.Band;
  return unstretcher.RowResidual(
      capture.Physical, AcrossSpan(band, capture.Physical.Width()), scaler,
      UsualMapping(scaler, band.Scale, band.OwnWidth, band.ShownWidth), rowStep);
}

// The band of `window` as an unstretcher reads it back from the display's stretch.
Bitmap ReadBack(Unstretcher& unstretcher, const Bitmap& window, DisplayScaler scaler,
                int32_t percent) {
  const Capture capture = CaptureBand(window, scaler, percent);
  Bitmap band;
  unstretcher.Unstretch(capture.Physical, capture.Band, UsualModel(scaler, capture.Band), band);
  return band;
}

// The lowest of a pixel's three bytes: the reader whitens a pixel whose lowest is 249 or more.
int32_t Lightest(const Rgb& c) {
  return std::min({c.Red, c.Green, c.Blue});
}

int32_t ByteDifference(const Rgb& a, const Rgb& b) {
  return std::max(
      {std::abs(a.Red - b.Red), std::abs(a.Green - b.Green), std::abs(a.Blue - b.Blue)});
}

int32_t LargestDifference(const Bitmap& window, const Bitmap& band) {
  int32_t largest = 0;
  for (int32_t y = 0; y < band.Height(); ++y) {
    for (int32_t x = 0; x < band.Width(); ++x)
      largest = std::max(largest, ByteDifference(window.ColorAt(x + 6, y + 5), band.ColorAt(x, y)));
  }
  return largest;
}

TEST(Unstretcher, SolvesEveryScalerBackWithinTheDisplaysRounding) {
  const Bitmap window = SoftCardWindow();
  Unstretcher unstretcher;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    for (const int32_t percent : {110, 125, 150, 175, 200, 250}) {
      SCOPED_TRACE(Named(scaler, percent));
      const Bitmap band = ReadBack(unstretcher, window, scaler, percent);
      ASSERT_EQ(band.Width(), 28);
      ASSERT_EQ(band.Height(), 14);
      EXPECT_LE(LargestDifference(window, band), 1);
    }
  }
}

TEST(Unstretcher, PaperAndInkComeBackBesideEdgesTheDisplayClamped) {
  const Bitmap window = CardWindow();
  Unstretcher unstretcher;
  for (const DisplayScaler scaler : {DisplayScaler::kCatmullRom, DisplayScaler::kLanczos3}) {
    for (const int32_t percent : {150, 200}) {
      SCOPED_TRACE(Named(scaler, percent));
      const Bitmap band = ReadBack(unstretcher, window, scaler, percent);
      // Paper within a few levels of white, ink still far from it.
      for (int32_t y = 0; y < band.Height(); ++y) {
        for (int32_t x = 0; x < band.Width(); ++x) {
          const Rgb truth = window.ColorAt(x + 6, y + 5);
          const Rgb read = band.ColorAt(x, y);
          if (truth == kWhite)
            EXPECT_GE(Lightest(read), 247) << x << ", " << y;
          else
            EXPECT_LT(read.Green, 200) << x << ", " << y;
        }
      }
    }
  }
}

// Below 150 % the display's clamp can take every captured pixel of a red stroke's green and
// blue. The red ink keeps them to a few levels (with every byte near 0 taken for 0 they came
// back 15 to 24 levels dark), and the paper stays within the 6 levels of white that the reader
// whitens.
TEST(Unstretcher, RedInkAndThePaperBesideItComeBackBelow150Percent) {
  const Bitmap window = CardWindow();
  const Rgb red{210, 16, 24};
  Unstretcher unstretcher;
  for (const DisplayScaler scaler :
       {DisplayScaler::kCatmullRom, DisplayScaler::kBicubic, DisplayScaler::kLanczos3}) {
    for (const int32_t percent : {110, 125}) {
      SCOPED_TRACE(Named(scaler, percent));
      const Bitmap band = ReadBack(unstretcher, window, scaler, percent);
      for (int32_t y = 0; y < band.Height(); ++y) {
        for (int32_t x = 0; x < band.Width(); ++x) {
          const Rgb truth = window.ColorAt(x + 6, y + 5);
          const Rgb read = band.ColorAt(x, y);
          if (truth == red) {
            EXPECT_LE(ByteDifference(read, red), 12) << x << ", " << y;
          } else if (truth == kWhite) {
            EXPECT_GE(Lightest(read), 249) << x << ", " << y;
          }
        }
      }
    }
  }
}

// A red ring on a card, anti-aliased as a typeface's glyph is: each own pixel blends the ink and
// the paper by how much of it the ring covers (counted on 8 x 8 points).
Bitmap RingWindow() {
  Bitmap window(40, 24, Rgb{30, 120, 60});
  window.FillRect(3, 2, 37, 22, kWhite);
  const Rgb ink{222, 13, 13};
  const auto blend = [](int32_t level, int32_t covered) {
    return static_cast<uint8_t>(255 - ((255 - level) * covered + 32) / 64);
  };
  for (int32_t y = 2; y < 22; ++y) {
    for (int32_t x = 3; x < 37; ++x) {
      int32_t covered = 0;
      for (int32_t k = 0; k < 64; ++k) {
        const double dx = x + (k % 8 + 0.5) / 8 - 14.3625;
        const double dy = y + (k / 8 + 0.5) / 8 - 11.7208;
        const double distance = std::hypot(dx, dy);
        covered += distance >= 3.4 && distance <= 4.9 ? 1 : 0;
      }
      window.FillRect(
          x, y, x + 1, y + 1,
          Rgb{blend(ink.Red, covered), blend(ink.Green, covered), blend(ink.Blue, covered)});
    }
  }
  return window;
}

// Where the display clamped the overshoot beside a glyph, the snap alone would take the glyph's
// lightest rims, within its reach of white, for paper: the reader then whitens them and the glyph
// trim cuts the glyph short. The captured pixels beside them say otherwise, and win: every rim
// stays off white, and the paper white. (In each of these cases the snap alone whitened two or
// three of the ring's rims.)
TEST(Unstretcher, AntiAliasedRimsComeBackOffWhite) {
  const Bitmap window = RingWindow();
  const std::pair<DisplayScaler, int32_t> cases[] = {{DisplayScaler::kCatmullRom, 125},
                                                     {DisplayScaler::kBicubic, 175},
                                                     {DisplayScaler::kLanczos3, 175},
                                                     {DisplayScaler::kCatmullRom, 200}};
  Unstretcher unstretcher;
  for (const auto& [scaler, percent] : cases) {
    SCOPED_TRACE(Named(scaler, percent));
    const Bitmap band = ReadBack(unstretcher, window, scaler, percent);
    for (int32_t y = 0; y < band.Height(); ++y) {
      for (int32_t x = 0; x < band.Width(); ++x) {
        const Rgb truth = window.ColorAt(x + 6, y + 5);
        const Rgb read = band.ColorAt(x, y);
        if (truth == kWhite) {
          EXPECT_GE(Lightest(read), 249) << x << ", " << y;
        } else if (Lightest(truth) < 249) {
          EXPECT_LT(Lightest(read), 249) << x << ", " << y;
        }
      }
    }
  }
}

TEST(Unstretcher, TheScalerThatStretchedTheRowsFitsThemBest) {
  const Bitmap window = CardWindow();
  Unstretcher unstretcher;
  for (const DisplayScaler truth : AllDisplayScalers()) {
    for (const int32_t percent : {125, 150}) {
      SCOPED_TRACE(Named(truth, percent));
      const Capture capture = CaptureBand(window, truth, percent);
      const double own = Residual(unstretcher, capture, truth, 1);
      // At 150 % from the corner, box and the chain's model make the very same picture.
      const auto twins = [&](DisplayScaler other) {
        const auto pair = {DisplayScaler::kBox, DisplayScaler::kRepeatedBilinear};
        return percent == 150 &&
               std::ranges::count(pair, truth) + std::ranges::count(pair, other) == 2;
      };
      for (const DisplayScaler other : AllDisplayScalers()) {
        const double theirs = Residual(unstretcher, capture, other, 1);
        if (other == truth)
          continue;
        if (twins(other)) {
          EXPECT_NEAR(own, theirs, 1e-3 * own) << DisplayScalerName(other);
        } else {
          EXPECT_LT(own, theirs) << DisplayScalerName(other);
        }
      }
    }
  }
}

// The wide vectors run the same multiplications and additions in the same order: any change of
// a byte or a residual (a fused multiply-add, a sum reordered for them) is a fault.
TEST(Unstretcher, WideVectorsGiveTheSameBytesAndResidualsAsNarrowOnes) {
  if (WidestVectors() != VectorWidth::kWide)
    GTEST_SKIP() << "this processor has no wide vectors";
  const Bitmap window = CardWindow();
  Unstretcher narrow;
  narrow.UseVectors(VectorWidth::kNarrow);
  Unstretcher wide;
  wide.UseVectors(VectorWidth::kWide);
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    for (const int32_t percent : {110, 150, 250}) {
      SCOPED_TRACE(Named(scaler, percent));
      const Capture capture = CaptureBand(window, scaler, percent);
      Bitmap narrowBand;
      Bitmap wideBand;
      const DisplayModel model = UsualModel(scaler, capture.Band);
      narrow.Unstretch(capture.Physical, capture.Band, model, narrowBand);
      wide.Unstretch(capture.Physical, capture.Band, model, wideBand);
      ASSERT_FALSE(narrowBand.IsEmpty());
      EXPECT_TRUE(narrowBand == wideBand);
      std::vector<double> narrowPieces;
      std::vector<double> widePieces;
      const AxisSpan across = AcrossSpan(capture.Band, capture.Physical.Width());
      ASSERT_TRUE(
          narrow.RowResiduals(capture.Physical, across, scaler, model.Across, 1, 7, narrowPieces));
      ASSERT_TRUE(
          wide.RowResiduals(capture.Physical, across, scaler, model.Across, 1, 7, widePieces));
      EXPECT_EQ(narrowPieces, widePieces);
    }
  }
}

TEST(Unstretcher, RefusesWhatItCannotSolve) {
  const Capture capture = CaptureBand(SoftCardWindow(), DisplayScaler::kBilinear, 150);
  Unstretcher unstretcher;
  Bitmap band(3, 3);
  StretchedBand atOne = capture.Band;
  atOne.Scale = ScaleRatio{};
  const DisplayModel bilinear = UsualModel(DisplayScaler::kBilinear, capture.Band);
  unstretcher.Unstretch(capture.Physical, atOne, bilinear, band);
  EXPECT_TRUE(band.IsEmpty());
  band.Reset(3, 3);
  unstretcher.Unstretch(Bitmap{}, capture.Band, bilinear, band);
  EXPECT_TRUE(band.IsEmpty());
  // Own pixels past what the capture shows.
  StretchedBand beyond = capture.Band;
  beyond.TargetWidth = 60;
  band.Reset(3, 3);
  unstretcher.Unstretch(capture.Physical, beyond, bilinear, band);
  EXPECT_TRUE(band.IsEmpty());
  EXPECT_LT(unstretcher.RowResidual(Bitmap{}, AcrossSpan(capture.Band, 0), DisplayScaler::kBilinear,
                                    bilinear.Across, 4),
            0.0);
  // A mapping that puts the window far off its rectangle is no display.
  DisplayModel offside = bilinear;
  offside.Across.Origin = 1e300;
  band.Reset(3, 3);
  unstretcher.Unstretch(capture.Physical, capture.Band, offside, band);
  EXPECT_TRUE(band.IsEmpty());
  // A window said to be far longer than the display shows it. Corner-aligned taps spread the
  // captured pixels over the whole stated length: more own pixels than captured ones, whose system
  // would take gigabytes.
  StretchedBand longer = capture.Band;
  longer.OwnWidth = 2'000'000'000;
  band.Reset(3, 3);
  unstretcher.Unstretch(capture.Physical, longer,
                        UsualModel(DisplayScaler::kBilinearCorners, longer), band);
  EXPECT_TRUE(band.IsEmpty());
  Capture longerCapture = capture;
  longerCapture.Band = longer;
  EXPECT_LT(Residual(unstretcher, longerCapture, DisplayScaler::kBilinearCorners, 4), 0.0);
}

}  // namespace
}  // namespace tallovik
