#include "imaging/StretchedBandReader.h"

#include <utility>

namespace tallovik {
namespace {

// Every fourth captured row is enough to tell the scalers apart: a card's border and its glyphs
// cross many of them.
constexpr int32_t kScalerRowStep = 4;

// A capture decides the scaler only when its best fit is clearly better than the runner-up: two
// nearly equal fits (flat felt, or two filters alike on this picture) leave the choice as it was.
constexpr double kClearlyBetter = 0.7;
// So many deciding captures in a row that agree settle the question for the window's geometry.
constexpr int32_t kAgreementsToSettle = 3;

// The display rounds every pixel it stretches, and the inverse spreads that rounding over a few
// own pixels: paper comes back within this many levels of white. Ink is never that light, but the
// faintest anti-aliased rim of a glyph may be, and is lost with the paper.
constexpr int32_t kPaperTolerance = 3;

}  // namespace

void WhitenNearWhite(Bitmap& image, int32_t tolerance) {
  const int32_t floor = 255 - tolerance;
  for (int32_t y = 0; y < image.Height(); ++y) {
    uint8_t* p = image.Row(y);
    for (int32_t x = 0; x < image.Width(); ++x, p += Bitmap::kBytesPerPixel) {
      if (p[0] >= floor && p[1] >= floor && p[2] >= floor) {
        p[0] = 255;
        p[1] = 255;
        p[2] = 255;
      }
    }
  }
}

void StretchedBandReader::ChooseScaler(const Bitmap& physical, const StretchedBand& band) {
  if (band.Scale != agreedScale_ || band.OwnWidth != agreedWidth_ ||
      band.OwnHeight != agreedHeight_) {
    agreements_ = 0;  // another window, or another monitor: the display may stretch otherwise
    agreedScale_ = band.Scale;
    agreedWidth_ = band.OwnWidth;
    agreedHeight_ = band.OwnHeight;
  }
  if (agreements_ >= kAgreementsToSettle)
    return;
  // The best fit and the runner-up among all scalers.
  DisplayScaler best = scaler_;
  double bestResidual = -1.0;
  double secondResidual = -1.0;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    const double residual = unstretcher_.RowResidual(physical, band, scaler, kScalerRowStep);
    if (residual < 0.0)
      return;  // nothing to measure by
    if (bestResidual < 0.0 || residual < bestResidual) {
      secondResidual = bestResidual;
      best = scaler;
      bestResidual = residual;
    } else if (secondResidual < 0.0 || residual < secondResidual) {
      secondResidual = residual;
    }
  }
  if (!(bestResidual < kClearlyBetter * secondResidual))
    return;  // flat felt, or two filters alike on this picture: the choice stands
  agreements_ = best == scaler_ ? agreements_ + 1 : 1;
  scaler_ = best;
}

void StretchedBandReader::Read(const StretchedBand& band, Bitmap& image) {
  if (remembered_ && band == lastBand_ && capture_ == lastCapture_) {
    image = lastImage_;  // same size as before: no allocation
    return;
  }
  ChooseScaler(capture_, band);
  unstretcher_.Unstretch(capture_, band, scaler_, image);
  WhitenNearWhite(image, kPaperTolerance);
  remembered_ = true;
  lastBand_ = band;
  std::swap(capture_, lastCapture_);  // kept for the next comparison, its buffer for the next capture
  lastImage_ = image;
}

}  // namespace tallovik
