#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/DisplayScaler.h"
#include "imaging/Bitmap.h"
#include "readback/StripUnstretcher.h"
#include "readback/Unstretch.h"

namespace tallovik {

// Reads one band of a window that the display shows stretched, capture after capture, back to
// the window's own pixels. The display does not say how it stretches, so the reader works it out
// from the pixels: of the scalers a display may use, the one whose stretch of some own picture
// comes nearest to the captured rows is taken (the card borders and glyphs on flat paper are hard
// edges that tell the filters apart; on flat felt they all fit, and the last choice stands). The
// band is then solved back by that scaler's least-squares inverse, and paper that comes back a
// level or two off white (the display rounds every pixel) is made white again.
// A capture equal to the last one, of the same geometry, gives the last own picture again
// without solving anything: a table that does not change costs a comparison per tick. One that
// changed is judged and solved back only where it changed (see StripUnstretcher).
class StretchedBandReader {
 public:
  // Where the next capture goes: the physical pixels of the band to be read.
  Bitmap& Capture() { return capture_; }
  // Reads Capture(), the physical pixels of `band`, into `image` in own pixels (empty when the
  // band cannot be solved back, see Unstretcher).
  void Read(const StretchedBand& band, Bitmap& image);
  // The scaler the last reading took the display for.
  DisplayScaler Scaler() const { return scaler_; }

 private:
  void ChooseScaler(StripUnstretcher::Columns columns, const StretchedBand& band);
  // Adds how much worse than the best each filter fits each piece of the capture just judged
  // (pieces_) to evidence_.
  void AddEvidence(int32_t capturedWidth);

  DisplayScaler scaler_ = DisplayScaler::kBilinear;
  // Captures in a row after which the scaler in use fitted clearly best, and the window geometry
  // they were of: once a few agree, the display is known until the geometry changes.
  int32_t agreements_ = 0;
  // Each scaler's residuals, piece by piece, in the capture being judged ...
  std::array<std::vector<double>, kDisplayScalerCount> pieces_;
  // ... and how much worse than the best it fitted the pieces of all the captures judged since
  // the geometry changed (0 for a filter that fitted every piece best).
  std::array<double, kDisplayScalerCount> evidence_{};
  ScaleRatio agreedScale_;
  int32_t agreedWidth_ = 0;
  int32_t agreedHeight_ = 0;
  Unstretcher residuals_;
  StripUnstretcher strips_;
  Bitmap changedColumns_;
  bool remembered_ = false;
  StretchedBand lastBand_;
  Bitmap capture_;
  Bitmap lastCapture_;
  Bitmap lastImage_;
};

// Makes white every pixel whose three bytes all lie within `tolerance` of 255.
void WhitenNearWhite(Bitmap& image, int32_t tolerance);

}  // namespace tallovik
