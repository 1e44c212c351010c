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

// The mapping down in use is looked for again where the captured columns leave over more than
// this many times the display's rounding, and the one found taken where it leaves less than a
// part in this many of what the one in use leaves.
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

// The scalers whose mappings are looked for; the sharpening filters, the least likely displays,
// take bilinear's: their kernels are as symmetric, and the clamp rounds make every look at them
// dear.
bool HasMappingOfItsOwn(DisplayScaler scaler) {
  switch (scaler) {
    case DisplayScaler::kNearest:
    case DisplayScaler::kBilinear:
    case DisplayScaler::kBilinearCorners:
    case DisplayScaler::kBox:
    case DisplayScaler::kRepeatedBilinear:
      return true;
    default:
      return false;
  }
}

// Every `step`-th column of `capture`, from the first, as the rows of `lines`.
void SampledColumns(const Bitmap& capture, int32_t step, Bitmap& lines) {
  const int32_t count = (capture.Width() + step - 1) / step;
  lines.Resize(capture.Height(), count);
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* to = lines.Row(i);
    for (int32_t y = 0; y < capture.Height(); ++y, to += Bitmap::kBytesPerPixel) {
      const uint8_t* from = capture.Row(y) + static_cast<size_t>(i * step) * Bitmap::kBytesPerPixel;
      std::copy_n(from, Bitmap::kBytesPerPixel, to);
    }
  }
}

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
                      downFound_[i] ? down_[i] : usual.Down};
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
  searchedSpan_ = other.searchedSpan_;
  // One window has one placement: this band's rows lie where the other's mapping down puts them.
  // It is followed from this band's own columns where they do not fit it (FollowDown): looked for
  // here over every origin, another window over this band when it is first looked for (a dialog
  // over the probe point), or a band showing little but felt, could draw it off.
  down_ = other.down_;
  downFound_ = other.downFound_;
  agreed_ = other.agreed_;
}

void StretchedBandReader::Restart(const StretchedBand& band) {
  // Another window, another monitor or another place: the display may stretch otherwise.
  agreements_ = 0;
  evidence_.fill(0.0);
  piecesJudged_ = 0;
  acrossFound_.fill(false);
  searchedSpan_ = 0;
  downFound_.fill(false);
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
        across_[i] =
            NearestMapping(physical, NearestOrigins::Along::kRows, found, across, part.Scale);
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
                                                   NearestOrigins::Along along,
                                                   const MappingSearch::Found& linear,
                                                   const AxisSpan& span, ScaleRatio scale) {
  // Nearest fits a picture it made exactly, read off every captured line's changes, and one it did
  // not make nowhere.
  if (const std::optional<DisplayMapping> exact =
          nearestOrigins_.Find(physical, along, span, scale)) {
    return *exact;
  }
  // Where no run of origins fits, it is fitted: a display whose ties fell either way fits on a
  // break alone, weighing each tie by the nearer of its own pixels. Close to bilinear's mapping
  // first, then over every origin, taken there only where it fits exactly. (Taken at the best
  // origin anyway, it would fit the crisp edges of another window over the band, at some origin,
  // better than the table's stretched ones.)
  const MappingSearch::Found close =
      search_.Search(lines_, span, scale, DisplayScaler::kNearest, linear.Mapping);
  // Nor is it looked for further where it fits worse than bilinear even so: a picture it made
  // it fits a little off its origin still far better than a smooth scaler does.
  if (close.Exact || close.Leftover > linear.Leftover)
    return close.Mapping;
  const MappingSearch::Found wide = search_.Search(lines_, span, scale, DisplayScaler::kNearest,
                                                   linear.Mapping, MappingSearch::Reach::kWide);
  return wide.Exact ? wide.Mapping : close.Mapping;
}

void StretchedBandReader::FindDown(const Bitmap& physical, const StretchedBand& part,
                                   std::span<const DisplayScaler> scalers) {
  const auto known = [&](DisplayScaler scaler) { return downFound_[static_cast<size_t>(scaler)]; };
  if (std::all_of(scalers.begin(), scalers.end(), known))
    return;
  // As across: bilinear over every ratio and origin, the corners' at its own ratio, the others
  // near what bilinear found; each only where it is wanted.
  EdgeColumns(physical, kDownLines, lines_);
  const AxisSpan down = DownSpan(part, physical.Height());
  std::optional<MappingSearch::Found> linear;
  const auto bilinear = [&]() -> const MappingSearch::Found& {
    if (!linear) {
      linear = search_.Search(lines_, down, part.Scale, DisplayScaler::kBilinear, std::nullopt);
    }
    return *linear;
  };
  for (const DisplayScaler scaler : scalers) {
    const size_t i = static_cast<size_t>(scaler);
    if (downFound_[i])
      continue;
    if (scaler == DisplayScaler::kBilinearCorners) {
      const MappingSearch::Found found =
          search_.Search(lines_, down, part.Scale, scaler, std::nullopt);
      down_[i] = found.Mapping;
      downFound_[i] = found.Clear;
      continue;
    }
    const MappingSearch::Found& found = bilinear();
    if (!found.Clear)
      continue;  // flat felt: nothing to tell the mappings apart by
    downFound_[i] = true;
    switch (scaler) {
      case DisplayScaler::kNearest:
        down_[i] =
            NearestMapping(physical, NearestOrigins::Along::kColumns, found, down, part.Scale);
        break;
      case DisplayScaler::kBox:
      case DisplayScaler::kRepeatedBilinear:
        down_[i] = search_.Search(lines_, down, part.Scale, scaler, found.Mapping).Mapping;
        break;
      default:  // bilinear, and the sharpening filters at its mapping, as across
        down_[i] = found.Mapping;
        break;
    }
  }
}

void StretchedBandReader::FollowDown(const Bitmap& physical, const StretchedBand& part) {
  // The mapping down in use stays while the capture's columns fit it. Where they do not (another
  // window over the band when it was found drew it off, or lies over it now), it is looked for
  // again close by, and taken where it fits clearly better: once the other window is gone, the
  // band's own edges draw it back. Nearest's is followed by its own (FollowNearest).
  const size_t i = static_cast<size_t>(scaler_);
  if (!downFound_[i] || scaler_ == DisplayScaler::kNearest)
    return;
  EdgeColumns(physical, kDownLines, lines_);
  if (EdgeSpan(lines_) == 0)
    return;
  const AxisSpan down = DownSpan(part, physical.Height());
  const double rounding = kRoundingPerByte * static_cast<double>(lines_.Width()) *
                          static_cast<double>(lines_.Height()) * Bitmap::kBytesPerPixel;
  const double now = residuals_.RowResidual(lines_, down, scaler_, down_[i], 1) + rounding;
  if (now <= kDownContrast * rounding)
    return;
  const MappingSearch::Found found = search_.Search(lines_, down, part.Scale, scaler_, down_[i]);
  if (kDownContrast * (found.Leftover + rounding) < now)
    down_[i] = found.Mapping;
}

void StretchedBandReader::JudgeColumns(const Bitmap& physical, const StretchedBand& part) {
  // As many columns as rows are judged across, for each pixel: neither way outweighs the other.
  SampledColumns(physical, kScalerRowStep, columns_);
  const AxisSpan down = DownSpan(part, physical.Height());
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    if (!HasMappingOfItsOwn(scaler))
      continue;
    const size_t i = static_cast<size_t>(scaler);
    const DisplayMapping mapping =
        downFound_[i] ? down_[i]
                      : UsualMapping(scaler, part.Scale, part.OwnHeight, part.ShownHeight);
    if (!residuals_.RowResiduals(columns_, down, scaler, mapping, 1, kPieceWidth, pieces_[i]))
      return;  // nothing to measure by
  }
  // The sharpening filters take bilinear's mapping down, and are judged down as bilinear is: at
  // that mapping (which a sharpened edge pulls off its place) the columns would judge the mapping
  // and not the kernel. They are told apart from bilinear across.
  const size_t linear = static_cast<size_t>(DisplayScaler::kBilinear);
  for (const DisplayScaler scaler : AllDisplayScalers()) {
    if (!HasMappingOfItsOwn(scaler))
      pieces_[static_cast<size_t>(scaler)] = pieces_[linear];
  }
  AddEvidence(columns_.Width());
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
  const AxisSpan downSpan = DownSpan(band, physical.Height());
  const std::optional<DisplayMapping> down =
      nearestOrigins_.Find(physical, NearestOrigins::Along::kColumns, downSpan, band.Scale,
                           downFound_[i] ? std::optional(down_[i]) : std::nullopt);
  if (down) {
    down_[i] = *down;
    downFound_[i] = true;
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
    FindDown(capture_, band, std::span(&scaler_, 1));  // only the mapping down may be open
    FollowDown(capture_, band);
    return;
  }
  FindAcross(capture_, band);
  FindDown(capture_, band, AllDisplayScalers());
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
  JudgeColumns(physical, part);
  // The best fit (the first of the scalers that share it, not whichever the last bits favour:
  // the plain scalers before the chain's model), and the best of the scalers that make something
  // else of these pictures.
  double least = evidence_[0];
  for (const double fit : evidence_)
    least = std::min(least, fit);
  const auto all = AllDisplayScalers();
  const DisplayScaler best = *std::find_if(all.begin(), all.end(), [&](DisplayScaler scaler) {
    return SameEvidence(evidence_[static_cast<size_t>(scaler)], least);
  });
  const double bestFit = evidence_[static_cast<size_t>(best)];
  double runnerUp = -1.0;
  for (const double fit : evidence_) {
    if (!SameEvidence(fit, bestFit) && (runnerUp < 0.0 || fit < runnerUp))
      runnerUp = fit;
  }
  // The scaler in use gives way to one that fits clearly better, across and down. Two that fit
  // alike (flat felt, or two filters alike on these pictures) leave the choice as it is. A capture
  // after which the scaler in use is the clear winner counts towards settling it; so does one
  // after which it shares the best fit exactly with filters that make the very same pictures both
  // ways (nearest, box and the chain's model at 200 %, which no capture can tell apart, and which
  // read alike).
  if (best != scaler_ && evidence_[static_cast<size_t>(scaler_)] - bestFit > kClearMargin) {
    scaler_ = best;
    agreements_ = 0;
  }
  if (SameEvidence(evidence_[static_cast<size_t>(scaler_)], bestFit) && runnerUp >= 0.0 &&
      runnerUp - bestFit > kClearMargin) {
    ++agreements_;
  }
  // Nearest's mappings followed from this capture: the next may be the same, and judged no more.
  if (scaler_ == DisplayScaler::kNearest)
    FollowNearest(capture_, band);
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
