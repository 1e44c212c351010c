#include "readback/StripUnstretcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/sim/DisplayStretch.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// A row of cards on felt, 300 x 30 own pixels (several strips wide), each with a glyph stroke;
// `changed` draws the card at `changed` with a second stroke, as a table changes between two
// captures.
Bitmap Table(int32_t changed = -1) {
  Bitmap window(300, 30, Rgb{30, 120, 60});
  for (int32_t card = 0; card < 14; ++card) {
    const int32_t left = 6 + card * 20;
    const Rgb ink = card % 3 == 1 ? Rgb{210, 16, 24} : kBlack;
    window.FillRect(left, 4, left + 22, 26, kBlack);
    window.FillRect(left + 1, 5, left + 22, 25, kWhite);
    window.FillRect(left + 3, 7, left + 4, 14, ink);
    window.FillRect(left + 3, 7, left + 7, 8, ink);
    if (card == changed)
      window.FillRect(left + 8, 10, left + 9, 20, ink);
  }
  return window;
}

struct Shown {
  Bitmap Physical;
  StretchedBand Band;
};

// The window as a display at `percent` shows it with `scaler`, captured with 6 own pixels on each
// side of the band wanted back (own columns 8 .. 291, rows 3 .. 26), as the tracker captures.
Shown Show(const Bitmap& window, DisplayScaler scaler, int32_t percent) {
  const ScaleRatio scale = ReducedScale(ScaleFromPercent(percent));
  const auto shown = [&](int64_t own) { return static_cast<int32_t>(PhysicalLength(own, scale)); };
  Bitmap screen;
  StretchForDisplay(window, scale, scaler, shown(window.Width()), shown(window.Height()), screen);
  Shown result;
  const int32_t left = shown(2);
  const int32_t right = shown(298);
  result.Physical.Resize(right - left, screen.Height());
  for (int32_t y = 0; y < screen.Height(); ++y) {
    std::copy(screen.Row(y) + left * Bitmap::kBytesPerPixel,
              screen.Row(y) + right * Bitmap::kBytesPerPixel, result.Physical.Row(y));
  }
  result.Band = StretchedBand{
      scale, window.Width(), window.Height(), screen.Width(), screen.Height(), left, 0, 8, 3, 284,
      24};
  return result;
}

int32_t LargestDifference(const Bitmap& a, const Bitmap& b) {
  int32_t largest = 0;
  for (size_t i = 0; i < a.Bytes().size(); ++i)
    largest = std::max(largest, std::abs(a.Bytes()[i] - b.Bytes()[i]));
  return largest;
}

std::string Named(DisplayScaler scaler, int32_t percent) {
  return std::string(DisplayScalerName(scaler)) + " at " + std::to_string(percent) + " %";
}

TEST(StripUnstretcher, StripsComeOutAsTheWholeBandsSolve) {
  const Bitmap window = Table();
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    for (const int32_t percent : {110, 125, 150, 175, 200, 250}) {
      SCOPED_TRACE(Named(scaler, percent));
      const Shown shown = Show(window, scaler, percent);
      Bitmap whole;
      Unstretcher().Unstretch(shown.Physical, shown.Band, UsualModel(scaler, shown.Band), whole);
      Bitmap strips;
      StripUnstretcher().Unstretch(shown.Physical, nullptr, shown.Band,
                                   UsualModel(scaler, shown.Band), strips);
      ASSERT_EQ(strips.Width(), 284);
      ASSERT_EQ(strips.Height(), 24);
      // To a level, or two where the display's clamp leaves a pixel of a colour between paper
      // and black open (a red glyph's green under bicubic at 110 %): the clamp rounds leave such
      // a pixel as solved, and a strip's margin moves it a little.
      EXPECT_LE(LargestDifference(whole, strips), 2);
    }
  }
}

TEST(StripUnstretcher, AChangedCaptureSolvesAgainOnlyWhereItChangedToTheSamePicture) {
  for (const DisplayScaler scaler : {DisplayScaler::kBilinear, DisplayScaler::kLanczos3}) {
    SCOPED_TRACE(Named(scaler, 150));
    const Shown before = Show(Table(), scaler, 150);
    const Shown after = Show(Table(7), scaler, 150);
    const DisplayModel model = UsualModel(scaler, before.Band);
    StripUnstretcher strips;
    Bitmap image;
    strips.Unstretch(before.Physical, nullptr, before.Band, model, image);
    // The change lies in card 7 (own columns 146 .. 168): a strip or two, not the band.
    const StripUnstretcher::Columns changed =
        strips.Changed(after.Physical, before.Physical, after.Band, model.Across);
    EXPECT_LT(changed.First, (146 - 2) * 3 / 2);
    EXPECT_GT(changed.Last, (168 - 2) * 3 / 2);
    EXPECT_LT(changed.Last - changed.First, after.Physical.Width() / 2);
    strips.Unstretch(after.Physical, &before.Physical, after.Band, model, image);
    Bitmap fresh;
    StripUnstretcher().Unstretch(after.Physical, nullptr, after.Band, model, fresh);
    EXPECT_TRUE(SameBitmap(fresh, image));
    // Nothing changed: nothing to solve.
    const StripUnstretcher::Columns none =
        strips.Changed(after.Physical, after.Physical, after.Band, model.Across);
    EXPECT_EQ(none.First, none.Last);
  }
}

}  // namespace
}  // namespace tallovik
