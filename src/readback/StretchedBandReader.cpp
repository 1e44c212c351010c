#include "readback/StretchedBandReader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imaging/RectCopy.h"

namespace tallovik {
namespace {

// Every eighth captured row is enough to tell the scalers apart: a card's border and its glyphs
// cross many of them.
constexpr int32_t kScalerRowStep = 8;

// The captured rows are judged in pieces of kPieceWidth pixels. Each piece weighs in by how much
// worse each filter fits it than the best one does (the log of the ratio), so that what no filter
// explains (another window's edge, which lies where the display could put no edge of the table)
// weighs alike on all of them instead of drowning the edges that tell them apart. Within the
// display's rounding (kRoundingPerByte) any filter fits a piece as well as another, and a piece
// that every filter fits so says nothing.
// A filter fits clearly better than another when, over the captures judged, the pieces fit by it
// weigh this much less (a few pieces that the other fits several times worse).
constexpr double kClearMargin = 4.0;
// So many deciding captures in a row that agree settle the question for the window's geometry.
constexpr int32_t kAgreementsToSettle = 3;
// The mappings are looked for along this many of the captured lines with the most edges: a hand
// of cards shows its borders and glyphs on many of them, and each line the search solves costs.
constexpr int32_t kSearchLines = 8;
// The mapping down is looked for once a band, along more of its columns: a band is only a few
// card rows high.
constexpr int32_t kDownLines = 32;
// The mappings across are looked for again once the capture's edges span this fraction of it
// more than they did.
constexpr int32_t kWiderBy = 4;

// Of scalers that fit the rows alike, one fits the columns clearly better when the other leaves
// over more than this many times what it leaves (the display's rounding added to both).
constexpr double kDownContrast = 2.0;

// The display rounds every pixel it stretches, and the inverse spreads that rounding over a few
// own pixels: paper comes back within this many levels of white. Ink is never that light, but the
// faintest anti-aliased rim of a glyph may be, and is lost with the paper.
constexpr int32_t kPaperTolerance = 6;

// Two filters that make the same picture of the captured rows fit each piece alike, to the last
// bits of the arithmetic: their evidence differs by at most this much per piece judged (the levels
// are solved in single precision; box and the chain's model at 150 % differ by under a millionth
// a piece).
constexpr double kSameFitPerPiece = 1e-5;

// Whether two bands are of the same window, at the same scale and place on the screen.
bool SameWindow(const StretchedBand& a, const StretchedBand& b) {
  return a.Scale == b.Scale && a.OwnWidth == b.OwnWidth && a.OwnHeight == b.OwnHeight &&
         a.ShownWidth == b.ShownWidth && a.ShownHeight == b.ShownHeight &&
         a.WindowLeft == b.WindowLeft && a.WindowTop == b.WindowTop;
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

DisplayModel StretchedBandReader::Model() const {
  const size_t i = static_cast<size_t>(scaler_);
  // The scaler's usual mapping until one is found, or the nominal one where a window of a pixel
  // or two makes the usual one no display's (corners 15/1).
  DisplayModel usual = UsualModel(scaler_, agreed_);
  if (!IsUsableMapping(usual.Across))
    usual.Across = NominalMapping(agreed_.Scale);
  if (!IsUsableMapping(usual.Down))
    usual.Down = NominalMapping(agreed_.Scale);
  return DisplayModel{scaler_, acrossFound_[i] ? across_[i] : usual.Across,
                      downFound_ && downFor_ == scaler_ ? down_ : usual.Down};
}

bool StretchedBandReader::KnowsAcross() const {
  return agreements_ >= kAgreementsToSettle && acrossFound_[static_cast<size_t>(scaler_)];
}

void StretchedBandReader::TakeDisplayFrom(const StretchedBandReader& other) {
  if (!other.KnowsAcross() || (KnowsAcross() && SameWindow(agreed_, other.agreed_)))
    return;
  scaler_ = other.scaler_;
  agreements_ = other.agreements_;
  evidence_ = other.evidence_;
  piecesJudged_ = other.piecesJudged_;
  across_ = other.across_;
  acrossFound_ = other.acrossFound_;
  downFits_ = other.downFits_;
  searchedSpan_ = other.searchedSpan_;
  // The mapping down is this band's own to find: over the few rows of a band, the other ratio a
  // little off in origin fits as well, and is off in another band's rows.
  if (!SameWindow(agreed_, other.agreed_))
    downFound_ = false;
  agreed_ = other.agreed_;
}

void StretchedBandReader::Restart(const StretchedBand& band) {
  // Another window, another monitor or another place: the display may stretch otherwise.
  agreements_ = 0;
  evidence_.fill(0.0);
  piecesJudged_ = 0;
  acrossFound_.fill(false);
  downFits_.fill(DownFit{});
  searchedSpan_ = 0;
  downFound_ = false;
  agreed_ = band;
}

void StretchedBandReader::FindAcross(const Bitmap& physical, const StretchedBand& part) {
  // Looked for again, until the scaler settles, whenever the capture's edges span clearly more
  // of it than when they were last looked for: a hand is dealt a few cards at a time, and over
  // the few cards at one end of the band the other ratio, a little off in origin, fits as well.
  EdgeRows(physical, kSearchLines, lines_);
  const int32_t span = EdgeSpan(lines_);
  if (acrossFound_[static_cast<size_t>(DisplayScaler::kBilinear)] &&
      span <= searchedSpan_ + physical.Width() / kWiderBy) {
    return;
  }
  const AxisSpan across = AcrossSpan(part, physical.Width());
  // Bilinear first, over every ratio and origin; the other smooth scalers near what it found (they
  // fit the same edges).
  const size_t linear = static_cast<size_t>(DisplayScaler::kBilinear);
  const MappingSearch::Found found =
      search_.Search(lines_, across, part.Scale, DisplayScaler::kBilinear, std::nullopt);
  if (!found.Clear)
    return;  // flat felt: nothing to tell the mappings apart by
  across_[linear] = found.Mapping;
  acrossFound_[linear] = true;
  searchedSpan_ = span;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    const size_t i = static_cast<size_t>(scaler);
    acrossFound_[i] = true;
    switch (scaler) {
      case DisplayScaler::kBilinear:
        break;
      case DisplayScaler::kBilinearCorners:  // a ratio of its own
        across_[i] = search_.Search(lines_, across, part.Scale, scaler, std::nullopt).Mapping;
        break;
      case DisplayScaler::kNearest:
        across_[i] = NearestMapping(physical, found, across, part.Scale);
        break;
      case DisplayScaler::kBox:
      case DisplayScaler::kRepeatedBilinear:
        across_[i] = search_.Search(lines_, across, part.Scale, scaler, across_[linear]).Mapping;
        break;
      default:
        // The sharpening filters, the least likely displays, at bilinear's mapping: their kernels
        // are as symmetric, and the clamp rounds make every look at them dear.
        across_[i] = across_[linear];
        break;
    }
  }
}

DisplayMapping StretchedBandReader::NearestMapping(const Bitmap& physical,
                                                   const MappingSearch::Found& linear,
                                                   const AxisSpan& across, ScaleRatio scale) {
  // Nearest fits a picture it made exactly, read off every captured row's changes, and one it did
  // not make nowhere.
  if (const std::optional<DisplayMapping> exact =
          nearestOrigins_.Find(physical, NearestOrigins::Along::kRows, across, scale)) {
    return *exact;
  }
  // Where no run of origins fits, it is fitted: a display whose ties fell either way fits on a
  // break alone, weighing each tie by the nearer of its own pixels. Close to bilinear's mapping
  // first, then over every origin, taken there only where it fits exactly. (Taken at the best
  // origin anyway, it would fit the crisp edges of another window over the band, at some origin,
  // better than the table's stretched ones.)
  const MappingSearch::Found close =
      search_.Search(lines_, across, scale, DisplayScaler::kNearest, linear.Mapping);
  // Nor is it looked for further where it fits worse than bilinear even so: a picture it made
  // it fits a little off its origin still far better than a smooth scaler does.
  if (close.Exact || close.Leftover > linear.Leftover)
    return close.Mapping;
  const MappingSearch::Found wide = search_.Search(lines_, across, scale, DisplayScaler::kNearest,
                                                   linear.Mapping, MappingSearch::Reach::kWide);
  return wide.Exact ? wide.Mapping : close.Mapping;
}

void StretchedBandReader::FindDown(const Bitmap& physical, const StretchedBand& part) {
  if (downFound_ && downFor_ == scaler_)
    return;
  EdgeColumns(physical, kDownLines, lines_);
  const AxisSpan down{part.OwnHeight, part.ShownHeight, part.SourceY, physical.Height()};
  const MappingSearch::Found found =
      search_.Search(lines_, down, part.Scale, scaler_, std::nullopt);
  down_ = found.Mapping;
  downFound_ = found.Clear;
  downFor_ = scaler_;
}

void StretchedBandReader::FollowNearest(const Bitmap& physical, const StretchedBand& band) {
  // Nearest's mappings are read off every new capture's changes (cheap): a band's first captures
  // may show little but felt, and where the window fills its screen rectangle the origins that
  // fit a few cards exactly are wider than those that fit them all. The mapping in use stays
  // while it fits. A capture that nearest fits nowhere (another window over the band) leaves the
  // mappings as they were.
  const size_t i = static_cast<size_t>(DisplayScaler::kNearest);
  const std::optional<DisplayMapping> across = nearestOrigins_.Find(
      physical, NearestOrigins::Along::kRows, AcrossSpan(band, physical.Width()), band.Scale,
      acrossFound_[i] ? std::optional(across_[i]) : std::nullopt);
  if (across) {
    across_[i] = *across;
    acrossFound_[i] = true;
  }
  const AxisSpan downSpan{band.OwnHeight, band.ShownHeight, band.SourceY, physical.Height()};
  const bool downKnown = downFound_ && downFor_ == DisplayScaler::kNearest;
  const std::optional<DisplayMapping> down =
      nearestOrigins_.Find(physical, NearestOrigins::Along::kColumns, downSpan, band.Scale,
                           downKnown ? std::optional(down_) : std::nullopt);
  if (down) {
    down_ = *down;
    downFound_ = true;
    downFor_ = DisplayScaler::kNearest;
  }
}

void StretchedBandReader::ChooseScaler(StripUnstretcher::Columns columns,
                                       const StretchedBand& band) {
  if (!SameWindow(band, agreed_))
    Restart(band);
  if (columns.First >= columns.Last)
    return;
  // The mappings from the whole capture: the ratio shows only over a wide span of edges.
  if (agreements_ >= kAgreementsToSettle) {
    if (scaler_ == DisplayScaler::kNearest)
      FollowNearest(capture_, band);
    FindDown(capture_, band);  // only the mapping down may still be open
    return;
  }
  FindAcross(capture_, band);
  // The scalers judged on the changed columns alone, where they are not the whole capture.
  const bool whole = columns.First == 0 && columns.Last == capture_.Width();
  StretchedBand part = band;
  if (!whole) {
    CopyRectToBitmap(capture_, TRect{columns.First, 0, columns.Last - 1, capture_.Height() - 1},
                     changedColumns_);
    part.SourceX += columns.First;
  }
  const Bitmap& physical = whole ? capture_ : changedColumns_;
  const AxisSpan across = AcrossSpan(part, physical.Width());
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    const size_t i = static_cast<size_t>(scaler);
    const DisplayMapping mapping =
        acrossFound_[i] ? across_[i]
                        : UsualMapping(scaler, band.Scale, band.OwnWidth, band.ShownWidth);
    if (!residuals_.RowResiduals(physical, across, scaler, mapping, kScalerRowStep, kPieceWidth,
                                 pieces_[i])) {
      return;  // nothing to measure by
    }
  }
  // Each filter is judged by all the captures so far, not by this one alone: a capture whose
  // changed columns show little of the table says little, and alone it could outweigh the
  // wealth of edges the table showed before.
  AddEvidence(physical.Width());
  DisplayScaler best = scaler_;
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    if (evidence_[static_cast<size_t>(scaler)] < evidence_[static_cast<size_t>(best)])
      best = scaler;
  }
  // The scaler in use gives way to one that fits clearly better. Of several that the rows do not
  // tell apart (flat felt, or filters that make about the same pictures across, as box and the
  // chain's model at 150 % at half the origins), the columns may (BestDown); where they do not
  // either, the scaler in use stays. A capture after which the scaler in use is told from every
  // other counts towards settling it. So does one after which it shares the best fit exactly with
  // filters that make the very same pictures both ways (nearest, box and the chain's model at
  // 200 %, which no capture can tell apart, and which read alike).
  const Choice choice = BestDown(best, band);
  const double bestFit = evidence_[static_cast<size_t>(best)];
  const double inUse = evidence_[static_cast<size_t>(scaler_)];
  if (choice.Scaler != scaler_ && (inUse - bestFit > kClearMargin || choice.Told)) {
    scaler_ = choice.Scaler;
    agreements_ = 0;
  }
  if (choice.Scaler == scaler_ && choice.Told)
    ++agreements_;
  // Down for the scaler chosen, from this capture: the next may be the same, and judged no more.
  if (scaler_ == DisplayScaler::kNearest)
    FollowNearest(capture_, band);
  FindDown(capture_, band);
}

StretchedBandReader::Choice StretchedBandReader::BestDown(DisplayScaler best,
                                                          const StretchedBand& band) {
  const double bestFit = evidence_[static_cast<size_t>(best)];
  const auto rowsAlike = [&](DisplayScaler scaler) {
    return evidence_[static_cast<size_t>(scaler)] - bestFit <= kClearMargin;
  };
  // The scaler in use where the rows do not tell it from the best, else the first that shares the
  // best fit exactly (the plain scalers before the chain's model), not whichever the last bits
  // favour.
  const auto all = AllDisplayScalers();
  const auto twin = [&](DisplayScaler scaler) {
    return SameEvidence(evidence_[static_cast<size_t>(scaler)], bestFit);
  };
  Choice choice{rowsAlike(scaler_) ? scaler_ : *std::find_if(all.begin(), all.end(), twin), false};
  // Told when every other scaler fits the rows clearly worse, or makes the very same pictures.
  const auto toldByRows = [&](DisplayScaler scaler) {
    return scaler == choice.Scaler || !rowsAlike(scaler) || (twin(scaler) && twin(choice.Scaler));
  };
  if (std::all_of(all.begin(), all.end(), toldByRows))
    return Choice{choice.Scaler, true};
  // The columns of each scaler the rows leave open, searched once a window, where they tell its
  // mappings apart.
  const AxisSpan down{band.OwnHeight, band.ShownHeight, band.SourceY, capture_.Height()};
  bool linesTaken = false;
  for (const DisplayScaler scaler : all) {
    const size_t i = static_cast<size_t>(scaler);
    if (!rowsAlike(scaler) || downFits_[i].Found)
      continue;
    if (!linesTaken) {
      EdgeColumns(capture_, kDownLines, lines_);
      linesTaken = true;
    }
    const MappingSearch::Found found =
        search_.Search(lines_, down, band.Scale, scaler, std::nullopt);
    // With the display's rounding, so that a picture fitted to the level is not infinitely better.
    const double rounding = kRoundingPerByte * static_cast<double>(lines_.Width()) *
                            static_cast<double>(lines_.Height()) * Bitmap::kBytesPerPixel;
    downFits_[i] = DownFit{found.Leftover + rounding, found.Clear};
  }
  // Every open scaler's columns told before any is preferred: a choice among some of them would
  // rest on which showed edges first.
  for (const DisplayScaler scaler : all) {
    if (rowsAlike(scaler) && !downFits_[static_cast<size_t>(scaler)].Found)
      return choice;
  }
  const auto fit = [&](DisplayScaler scaler) {
    return downFits_[static_cast<size_t>(scaler)].Leftover;
  };
  for (const DisplayScaler scaler : all) {
    if (rowsAlike(scaler) && kDownContrast * fit(scaler) < fit(choice.Scaler))
      choice.Scaler = scaler;
  }
  const auto toldByColumns = [&](DisplayScaler scaler) {
    return toldByRows(scaler) || kDownContrast * fit(choice.Scaler) < fit(scaler);
  };
  choice.Told = std::all_of(all.begin(), all.end(), toldByColumns);
  return choice;
}

bool StretchedBandReader::SameEvidence(double a, double b) const {
  return std::abs(a - b) <= kSameFitPerPiece * std::max(1.0, static_cast<double>(piecesJudged_));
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
    ++piecesJudged_;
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
  const StripUnstretcher::Columns changed =
      sameBand ? strips_.Changed(capture_, lastCapture_, band, Model().Across)
               : StripUnstretcher::Columns{0, capture_.Width()};
  const DisplayModel before = Model();
  ChooseScaler(changed, band);
  // The strips that did not change keep the pixels they had, as long as they were solved back
  // for the same display.
  const DisplayModel model = Model();
  const bool keep = sameBand && model == before && !lastImage_.IsEmpty();
  strips_.Unstretch(capture_, keep ? &lastCapture_ : nullptr, band, model, lastImage_);
  WhitenNearWhite(lastImage_, kPaperTolerance);
  image = lastImage_;
  remembered_ = true;
  lastBand_ = band;
  lastCapture_ = capture_;  // for the next comparison; both buffers stay as they are
}

}  // namespace tallovik
