#include "readback/StretchedBandReader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imaging/RectCopy.h"

namespace tallovik {
namespace {

// Every fourth captured row is enough to tell the scalers apart: a card's border and its glyphs
// cross many of them.
constexpr int32_t kScalerRowStep = 4;

// The captured rows are judged in pieces this many pixels long. Each piece weighs in by how much
// worse each filter fits it than the best one does (the log of the ratio), so that what no filter
// explains (another window's edge, which lies where the display could put no edge of the table)
// weighs alike on all of them instead of drowning the edges that tell them apart. Short pieces
// keep such an edge and a card's edge apart.
constexpr int32_t kPieceWidth = 16;
// The display rounds every byte it shows, by up to half a level either way: a twelfth of a
// squared level on average. Within that much per byte any filter fits a piece as well as another,
// and a piece that every filter fits so says nothing.
constexpr double kRoundingPerByte = 1.0 / 12.0;
// A filter fits clearly better than another when, over the captures judged, the pieces fit by it
// weigh this much less (a few pieces that the other fits several times worse).
constexpr double kClearMargin = 4.0;
// So many deciding captures in a row that agree settle the question for the window's geometry.
constexpr int32_t kAgreementsToSettle = 3;

// The display rounds every pixel it stretches, and the inverse spreads that rounding over a few
// own pixels: paper comes back within this many levels of white. Ink is never that light, but the
// faintest anti-aliased rim of a glyph may be, and is lost with the paper.
constexpr int32_t kPaperTolerance = 6;

// Two filters that make the same picture of the captured rows fit them equally, to the last
// bits of the arithmetic.
bool SameFit(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, a, b});
}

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

void StretchedBandReader::ChooseScaler(StripUnstretcher::Columns columns,
                                       const StretchedBand& band) {
  if (band.Scale != agreedScale_ || band.OwnWidth != agreedWidth_ ||
      band.OwnHeight != agreedHeight_) {
    // Another window, or another monitor: the display may stretch otherwise.
    agreements_ = 0;
    evidence_.fill(0.0);
    agreedScale_ = band.Scale;
    agreedWidth_ = band.OwnWidth;
    agreedHeight_ = band.OwnHeight;
  }
  if (agreements_ >= kAgreementsToSettle || columns.First >= columns.Last)
    return;
  // The changed columns alone, where they are not the whole capture.
  const bool whole = columns.First == 0 && columns.Last == capture_.Width();
  StretchedBand part = band;
  if (!whole) {
    CopyRectToBitmap(capture_, TRect{columns.First, 0, columns.Last - 1, capture_.Height() - 1},
                     changedColumns_);
    part.SourceX += columns.First;
  }
  const Bitmap& physical = whole ? capture_ : changedColumns_;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    if (!residuals_.RowResiduals(physical, part, scaler, kScalerRowStep, kPieceWidth,
                                 pieces_[static_cast<size_t>(scaler)])) {
      return;  // nothing to measure by
    }
  }
  // Each filter is judged by all the captures so far, not by this one alone: a capture whose
  // changed columns show little of the table says little, and alone it could outweigh the
  // wealth of edges the table showed before.
  AddEvidence(physical.Width());
  // The best fit, the fit of the scaler in use, and the best of the filters that make something
  // else of these pictures than the best one.
  DisplayScaler best = scaler_;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    if (evidence_[static_cast<size_t>(scaler)] < evidence_[static_cast<size_t>(best)])
      best = scaler;
  }
  const double bestFit = evidence_[static_cast<size_t>(best)];
  double runnerUp = -1.0;
  for (const double fit : evidence_) {
    if (!SameFit(fit, bestFit) && (runnerUp < 0.0 || fit < runnerUp))
      runnerUp = fit;
  }
  // The scaler in use gives way to one that fits clearly better. Two that fit alike (flat felt,
  // or two filters alike on these pictures) leave the choice as it is. A capture after which the
  // scaler in use is the clear winner counts towards settling it; so does one after which it
  // shares the best fit exactly with filters that make the very same pictures (nearest and box at
  // 200 %, which no capture can tell apart, and which read alike).
  if (best != scaler_ && evidence_[static_cast<size_t>(scaler_)] - bestFit > kClearMargin) {
    scaler_ = best;
    agreements_ = 0;
  }
  if (SameFit(evidence_[static_cast<size_t>(scaler_)], bestFit) && runnerUp >= 0.0 &&
      runnerUp - bestFit > kClearMargin) {
    ++agreements_;
  }
}

void StretchedBandReader::AddEvidence(int32_t capturedWidth) {
  const size_t count = pieces_[0].size();
  const size_t perRow = static_cast<size_t>((capturedWidth + kPieceWidth - 1) / kPieceWidth);
  for (size_t p = 0; p < count; ++p) {
    double least = pieces_[0][p];
    double most = least;
    for (const std::vector<double>& fits : pieces_) {
      least = std::min(least, fits[p]);
      most = std::max(most, fits[p]);
    }
    // The last piece of a row may be shorter.
    const int32_t first = static_cast<int32_t>(p % perRow) * kPieceWidth;
    const int32_t width = std::min(kPieceWidth, capturedWidth - first);
    const double rounding = kRoundingPerByte * width * Bitmap::kBytesPerPixel;
    if (most <= rounding)
      continue;  // every filter fits it
    for (size_t i = 0; i < kDisplayScalerCount; ++i)
      evidence_[i] += std::log((pieces_[i][p] + rounding) / (least + rounding));
  }
}

void StretchedBandReader::Read(const StretchedBand& band, Bitmap& image) {
  const bool sameBand = remembered_ && band == lastBand_;
  if (sameBand && capture_ == lastCapture_) {
    image = lastImage_;  // same size as before: no allocation
    return;
  }
  // Only the columns that changed since the last capture say anything new about the display.
  const StripUnstretcher::Columns changed = sameBand
                                                ? strips_.Changed(capture_, lastCapture_, band)
                                                : StripUnstretcher::Columns{0, capture_.Width()};
  const DisplayScaler before = scaler_;
  ChooseScaler(changed, band);
  // The strips that did not change keep the pixels they had, as long as they were solved back
  // by the same scaler.
  const bool keep = sameBand && scaler_ == before && !lastImage_.IsEmpty();
  strips_.Unstretch(capture_, keep ? &lastCapture_ : nullptr, band, scaler_, lastImage_);
  WhitenNearWhite(lastImage_, kPaperTolerance);
  image = lastImage_;
  remembered_ = true;
  lastBand_ = band;
  lastCapture_ = capture_;  // for the next comparison; both buffers stay as they are
}

}  // namespace tallovik
