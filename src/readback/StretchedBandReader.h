#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "display/DisplayScaler.h"
#include "imaging/Bitmap.h"
#include "readback/MappingSearch.h"
#include "readback/NearestOrigins.h"
#include "readback/StripUnstretcher.h"
#include "readback/Unstretch.h"

namespace tallovik {

// Reads one band of a window that the display shows stretched, capture after capture, back to
// the window's own pixels. The display does not say how it stretches, nor exactly where it puts
// the window's pixels, so the reader works both out from the pixels: for each scaler a display may
// use, the mapping at which it fits the captured lines best (MappingSearch), and of the scalers,
// the one whose stretch of some own picture at its mapping comes nearest to the captured rows (the
// card borders and glyphs on flat paper are hard edges that tell them apart; on flat felt they
// all fit, and the last choice stands). The band is then solved back by that display's
// least-squares inverse, and paper that comes back a level or two off white (the display rounds
// every pixel) is made white again.
//
// What the reading gives the glyph trim: own pixels back to within a few levels, not exactly. A
// display that rounds its weights (a 7-bit or 8-bit bilinear), or a stretch the scalers here only
// approximate, leaves own pixels a few levels off beside hard edges, and paper a few levels short
// of white there. The trim takes any blue byte below 255 for ink: paper within kPaperTolerance
// levels of white is made white here, and a glyph cut from the band is recognised at a wider
// tolerance as well, its rank taken only where the two agree (TolerantRecognition).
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
  // The scaler the last reading took the display for ...
  DisplayScaler Scaler() const { return scaler_; }
  // ... and the whole display: the scaler and its mappings.
  DisplayModel Model() const;
  // Whether the scaler is settled and its mapping across found, for the window of the last band.
  bool KnowsAcross() const;
  // Takes the scaler and the mappings that `other` settled on (a reader of another band of the
  // same window, one that shows more of the table's edges), when this reader has not settled them
  // for that window. A band of the same window and place then reads with them (the mapping down
  // followed in its own rows where they do not fit it); one of another window works them out
  // anew.
  void TakeDisplayFrom(const StretchedBandReader& other);

 private:
  void Restart(const StretchedBand& band);
  void ChooseScaler(StripUnstretcher::Columns columns, const StretchedBand& band);
  // Looks for the mappings across (every scaler's) and down (`scalers`') that are not known yet,
  // in `physical`, the captured pixels of `part`.
  void FindAcross(const Bitmap& physical, const StretchedBand& part);
  void FindDown(const Bitmap& physical, const StretchedBand& part,
                std::span<const DisplayScaler> scalers);
  // Looks for the settled scaler's mapping down again, close to the one in use, where the
  // captured columns of `physical` (of `part`) do not fit that one.
  void FollowDown(const Bitmap& physical, const StretchedBand& part);
  // Adds how each scaler fits the captured columns of `physical` (the captured pixels of
  // `part`), at its mapping down, to the evidence: two scalers that make the same rows (bilinear
  // and box at 200 % with the window half a screen pixel in) are told apart down.
  void JudgeColumns(const Bitmap& physical, const StretchedBand& part);
  // Nearest's mappings across and down, found anew in the capture `physical` of `band` where
  // the ones in use do not fit it exactly.
  void FollowNearest(const Bitmap& physical, const StretchedBand& band);
  // Nearest's mapping along the lines of `physical` that run `along` (across for rows), or near
  // bilinear's in lines_ (the captured lines of that axis with the most edges) where it fits
  // nowhere exactly.
  DisplayMapping NearestMapping(const Bitmap& physical, NearestOrigins::Along along,
                                const MappingSearch::Found& linear, const AxisSpan& span,
                                ScaleRatio scale);
  // Adds how much worse than the best each filter fits each piece of the capture just judged
  // (pieces_) to evidence_.
  void AddEvidence(int32_t capturedWidth);
  // Whether two scalers' evidence is the same fit (two filters that make the same pictures).
  bool SameEvidence(double a, double b) const;

  DisplayScaler scaler_ = DisplayScaler::kBilinear;
  // Captures in a row after which the scaler in use fitted clearly best, and the window geometry
  // they were of: once a few agree, the display is known until the geometry changes.
  int32_t agreements_ = 0;
  // Each scaler's residuals, piece by piece, in the capture being judged ...
  std::array<std::vector<double>, kDisplayScalerCount> pieces_;
  // ... and how much worse than the best it fitted the pieces of all the captures judged since
  // the geometry changed (0 for a filter that fitted every piece best).
  std::array<double, kDisplayScalerCount> evidence_{};
  int64_t piecesJudged_ = 0;  // the pieces that weighed in
  // The band whose window the choices are of (its scale, sizes and place).
  StretchedBand agreed_;
  // Each scaler's mapping across, and whether it was found.
  std::array<DisplayMapping, kDisplayScalerCount> across_{};
  std::array<bool, kDisplayScalerCount> acrossFound_{};
  int32_t searchedSpan_ = 0;  // how wide the edges were that they were last found from
  // Each scaler's mapping down, and whether it was found.
  std::array<DisplayMapping, kDisplayScalerCount> down_{};
  std::array<bool, kDisplayScalerCount> downFound_{};
  MappingSearch search_;
  NearestOrigins nearestOrigins_;
  Bitmap lines_;
  Bitmap columns_;  // the captured columns the scalers are judged down by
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
